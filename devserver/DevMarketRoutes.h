#pragma once

#include <string>

#include "json/JsonValue.h"

namespace dova {

class DevServer;

/// The stand-in's market: the purchase shelves (version 7; 201 when the client's copy is
/// current), purchases with items ("rewards" at once) and paid ones (a "pay" command whose data
/// carries the order and its one-time payment token), the payment confirmation the native
/// stand-in posts to the gate ("/market/payment/confirm"), item purchases by key, order
/// histories, store receipts, the exchange shop with the player's own orders, exchanges,
/// order cancel and confirm and the exchange feeds (the last delivery details are the item
/// routes'). Every purchase,
/// exchange and refund is one transaction of the player store, once per identity (a paid order
/// once per order).
void RegisterMarketRoutes(DevServer& server);

/// The payment-confirmation path on the gate.
inline constexpr const char* kDevPaymentConfirmPath = "/market/payment/confirm";
/// Store-channel payment tokens the stand-in accepts start with this.
inline constexpr const char* kDevStoreTokenPrefix = "dev-pay:";
/// The version of the stand-in's purchase shelves.
inline constexpr int kDevShelfVersion = 7;

/// The purchase shelf of the stand-in ({"version", "cash", "kCoin"}).
JsonObjectPtr DevMarketShelf();

}  // namespace dova
