// Linked into the test programs whose code decodes or encodes pictures: installs the SDL codec
// before any test runs, as the program does at start-up.
#include "engine/sdl/ImageCodec.h"

namespace {

const bool kInstalled = [] {
    dova::ImageCodec::InstallAsPictureCodec();
    return true;
}();

}  // namespace
