# Includes that still point up, each waiting for its seam to go; the layer check tolerates them.
set(known_violations
    "core/Cache.cpp: engine/sdl/ImageCodec.h"
    "core/CacheFetch.cpp: engine/sdl/ImageCodec.h"
    "core/DataUtilScreen.cpp: engine/sdl/ImageCodec.h"
    "net/Bridge.cpp: ui/MessageBoxController.h"
    "net/CommandController.cpp: board/BoardType.h"
    "net/CommandController.cpp: ui/MessageBoxController.h"
    "net/CommandController.cpp: ui/Navigation.h"
    "net/CommandController.cpp: ui/SceneNavigator.h"
    "net/ConsoleController.cpp: ui/MessageBoxController.h"
    "net/NetworkController.cpp: ui/MessageBoxController.h"
    "net/NetworkController.cpp: ui/SceneNavigator.h"
    "net/NetworkController.cpp: ui/Navigation.h"
    "net/ResourceController.cpp: ui/MessageBoxController.h"
    "net/ResourceController.cpp: ui/Navigation.h"
    "net/ResourceController.cpp: ui/SceneNavigator.h"
    "ui/UIGameEventListenerAcrossScenes.cpp: engine/sdl/ImageCodec.h"
)
