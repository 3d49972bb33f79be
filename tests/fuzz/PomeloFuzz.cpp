// Property: any byte stream, cut anywhere, is split into packages or refused without a crash;
// every message that decodes re-encodes to bytes that decode to the same message.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/protocol/PomeloHandshake.h"
#include "net/protocol/PomeloMessage.h"
#include "net/protocol/PomeloPackageDecoder.h"

// Feeds the input to one package decoder in two pieces and drains the complete packages after
// each, so a package that straddles the cut is put together from both. Every package body is also
// tried as a message, whatever the package type, and one that decodes is encoded and decoded again
// with the same route dictionary.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dova;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RouteDictionary dict;
    (void)dict.Add("connector.handler.entry", 1);
    (void)dict.Add("onCommands", 0x0102);

    PomeloPackageDecoder decoder(64 * 1024);
    // The first byte picks the cut, from 0 to `size` inclusive: with 10 bytes and a first byte of
    // 200, 200 % 11 cuts after 2. Empty input has no first byte to read.
    const std::size_t cut = size ? data[0] % (size + 1) : 0;
    decoder.Feed(bytes.substr(0, cut));
    PomeloPackage package;
    for (int pass = 0; pass < 2; ++pass) {
        while (decoder.Next(package) == PomeloPackageDecoder::Status::Package) {
            if (package.Type == PackageType::Handshake) {
                (void)PomeloHandshake::ParseServerReply(package.Body);
            }
            auto message = PomeloMessage::Decode(package.Body, &dict);
            if (!message) continue;
            (void)PomeloMessage::ParseJsonBody(message.Value().Body);
            auto again = PomeloMessage::Encode(message.Value(), &dict);
            if (!again) std::abort();
            auto back = PomeloMessage::Decode(again.Value(), &dict);
            if (!back || back.Value().Body != message.Value().Body ||
                back.Value().Route != message.Value().Route ||
                back.Value().Id != message.Value().Id ||
                back.Value().Type != message.Value().Type) {
                std::abort();
            }
        }
        decoder.Feed(bytes.substr(cut));
    }
    return 0;
}
