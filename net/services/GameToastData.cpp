/*
 * Raises "toast.pop" on the root store with the toast as context; null raises nothing.
 */
#include "net/services/GameToastData.h"

#include "core/Store.h"

namespace dova {

void UIGameToastController::AddToast(const std::shared_ptr<GameToastData>& data) {
    if (data) Store::Root().Do("toast.pop", Value(data));
}

}  // namespace dova
