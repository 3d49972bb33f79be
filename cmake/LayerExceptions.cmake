# Includes that still point up, each waiting for its seam to go; the layer check tolerates them.
set(known_violations
    "core/Cache.cpp: engine/sdl/ImageCodec.h"
    "core/CacheFetch.cpp: engine/sdl/ImageCodec.h"
    "core/DataUtilScreen.cpp: engine/sdl/ImageCodec.h"
    "ui/UIGameEventListenerAcrossScenes.cpp: engine/sdl/ImageCodec.h"
)
