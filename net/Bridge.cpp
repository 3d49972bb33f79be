#include "net/Bridge.h"

namespace dova {

std::string Bridge::GetChannel() {
    return Instance().channel_;
}

void Bridge::StartLocation() {
    Instance().locationStarted_ = true;
}

}  // namespace dova
