/*
 * Visits the per-component pick settings; the static `MaxSelectCount` stays out.
 */
#include "table/SelectObjectListener.h"

namespace dova {

void SelectObjectListener::VisitFields(FieldVisitor& v) {
    v.Field("TargetTag", TargetTag);
    v.Field("CheckInput", CheckInput);
}

}  // namespace dova
