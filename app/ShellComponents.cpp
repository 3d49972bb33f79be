/*
 * Ties component names, as scene templates spell them, to C++ classes in the given registry. The
 * four shell components are registered unconditionally; each other group takes part only if its
 * header is found at compile time, in which case a macro set beside the include switches on the
 * matching call below. The shell therefore builds with any subset of those groups.
 */
#include "app/ShellComponents.h"

#include "app/Init.h"
#include "app/Main.h"
#include "app/SystemDateTimeInfo.h"
#include "engine/scene/ComponentRegistry.h"
#if __has_include("lobby/LobbyComponents.h")
#include "lobby/LobbyComponents.h"
#define DOVA_SHELL_HAS_LOBBY 1
#endif
#if __has_include("market/MarketComponents.h")
#include "market/MarketComponents.h"
#include "market/ShopComponents.h"
// One macro stands for two headers: only MarketComponents.h is tested, so ShopComponents.h has to
// be present with it.
#define DOVA_SHELL_HAS_MARKET 1
#endif
#if __has_include("social/SocialComponents.h")
#include "social/SocialComponents.h"
#define DOVA_SHELL_HAS_SOCIAL 1
#endif
#if __has_include("overlay/OverlayComponents.h")
#include "overlay/OverlayComponents.h"
#define DOVA_SHELL_HAS_OVERLAY 1
#endif
#if __has_include("table/TableComponents.h")
#include "table/TableComponents.h"
#define DOVA_SHELL_HAS_TABLE 1
#endif
#if __has_include("match/MatchComponents.h")
#include "match/ArchiveComponents.h"
#include "match/MatchComponents.h"
// Here too a single test covers both headers, the match and the archive one.
#define DOVA_SHELL_HAS_MATCH 1
#endif
#if __has_include("results/ResultsComponents.h")
#include "results/ResultsComponents.h"
#define DOVA_SHELL_HAS_RESULTS 1
#endif
#if __has_include("match/MatchTableComponents.h")
#include "match/MatchTableComponents.h"
#define DOVA_SHELL_HAS_MATCH_TABLE 1
#endif

namespace dova {

void RegisterShellComponents(ComponentRegistry& registry) {
    // The string is the key that templates use; renaming the class must leave it unchanged.
    registry.Register<Main>("Main");
    registry.Register<Init>("Init");
    registry.Register<SystemDateTimeInfo>("SystemDateTimeInfo");
    registry.Register<Delay>("Delay");
    // The scenes the shell goes on to (login, lobby, table) name these.
#ifdef DOVA_SHELL_HAS_LOBBY
    RegisterLobbyComponents(registry);
#endif
#ifdef DOVA_SHELL_HAS_MARKET
    RegisterMarketComponents(registry);
    RegisterShopComponents(registry);
#endif
#ifdef DOVA_SHELL_HAS_SOCIAL
    RegisterSocialComponents(registry);
#endif
#ifdef DOVA_SHELL_HAS_TABLE
    RegisterTableComponents(registry);
#endif
#ifdef DOVA_SHELL_HAS_OVERLAY
    RegisterOverlayComponents(registry);
#endif
#ifdef DOVA_SHELL_HAS_RESULTS
    RegisterResultsComponents(registry);
#endif
#ifdef DOVA_SHELL_HAS_MATCH
    RegisterMatchComponents(registry);
    RegisterArchiveComponents(registry);
#endif
#ifdef DOVA_SHELL_HAS_MATCH_TABLE
    RegisterMatchTableComponents(registry);
#endif
}

}  // namespace dova
