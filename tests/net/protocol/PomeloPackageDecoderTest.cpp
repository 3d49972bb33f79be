/*
 * Exercises the framing layer that cuts a byte stream into Pomelo packages. A package is a type
 * byte, a three-byte big-endian body length and the body. The decoder is fed chunks of any size
 * and then asked through Next, which hands out a package, waits for more bytes or reports an
 * error; an error sticks until Reset.
 */
#include "net/protocol/PomeloPackageDecoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace dova {
namespace {

using Status = PomeloPackageDecoder::Status;

// EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
// returns a string.
std::string Wire(PackageType type, std::string_view body) {
    auto encoded = PomeloPackage::Encode(type, body);
    EXPECT_TRUE(encoded) << encoded.Error();
    return encoded.Value();
}

// Stops at a wait and at an error alike, so a caller that cares has to check Failed afterwards.
std::vector<PomeloPackage> Drain(PomeloPackageDecoder& decoder) {
    std::vector<PomeloPackage> out;
    PomeloPackage package;
    while (decoder.Next(package) == Status::Package) out.push_back(package);
    return out;
}

TEST(PomeloPackageTest, HeaderIsTypeAndBigEndianLength) {
    // 0x010203 is 66051 bytes; its three length bytes all differ, so a wrong order would show.
    const std::string body(0x010203, 'x');
    auto wire = Wire(PackageType::Data, body);
    ASSERT_EQ(wire.size(), 4 + body.size());
    EXPECT_EQ(std::string(wire, 0, 4), std::string("\x04\x01\x02\x03", 4));
    EXPECT_EQ(Wire(PackageType::Heartbeat, {}), std::string("\x03\x00\x00\x00", 4));
}

TEST(PomeloPackageTest, BodyBeyondThreeByteLengthIsRefused) {
    const std::string body(PomeloPackage::kMaxBodyLength + 1, 'x');
    auto encoded = PomeloPackage::Encode(PackageType::Data, body);
    EXPECT_FALSE(encoded);
    std::string out = "keep";
    EXPECT_FALSE(PomeloPackage::EncodeTo(PackageType::Data, body, out));
    // A refused package must leave the caller's buffer as it was, with nothing appended and
    // nothing lost.
    EXPECT_EQ(out, "keep");
}

// However the stream is cut into chunks, the same packages come out in the same order.
TEST(PomeloPackageDecoderTest, ChunkingDoesNotMatter) {
    const std::string stream = Wire(PackageType::Handshake, R"({"code":200})") +
                               Wire(PackageType::Heartbeat, {}) +
                               Wire(PackageType::Data, std::string(70000, 'd')) +
                               Wire(PackageType::Kick, R"({"reason":"bye"})");
    // For the first package, 1 and 3 cut through the 4-byte header, 4 ends right after it and 5
    // takes one body byte along; the last size feeds everything at once.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{4}, std::size_t{5},
                              std::size_t{4096}, stream.size()}) {
        PomeloPackageDecoder decoder;
        std::vector<PomeloPackage> got;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            decoder.Feed(std::string_view(stream).substr(at, chunk));
            for (auto& p : Drain(decoder)) got.push_back(std::move(p));
        }
        // This has to stop the test on failure, since the lines below index up to got[3].
        ASSERT_EQ(got.size(), 4u) << "chunk " << chunk;
        EXPECT_EQ(got[0].Type, PackageType::Handshake);
        EXPECT_EQ(got[0].Body, R"({"code":200})");
        EXPECT_EQ(got[1].Type, PackageType::Heartbeat);
        EXPECT_TRUE(got[1].Body.empty());
        EXPECT_EQ(got[2].Body.size(), 70000u);
        EXPECT_EQ(got[3].Type, PackageType::Kick);
        EXPECT_EQ(decoder.Buffered(), 0u);
        EXPECT_FALSE(decoder.Failed());
    }
}

TEST(PomeloPackageDecoderTest, UnknownTypesFailAtOnce) {
    // Valid types run from 1 to 5, so 0x00 and 0x06 lie just outside the range.
    for (unsigned char type : {0x00, 0x06, 0x7F, 0xFF}) {
        PomeloPackageDecoder decoder;
        decoder.Feed(Wire(PackageType::Data, "ok"));
        std::string bad(4, '\0');
        bad[0] = static_cast<char>(type);
        decoder.Feed(bad);
        PomeloPackage p;
        // The good package ahead of the bad header is still delivered; the error comes with the
        // next call.
        EXPECT_EQ(decoder.Next(p), Status::Package);
        EXPECT_EQ(decoder.Next(p), Status::Error) << int(type);
        EXPECT_NE(decoder.Error().find("unknown package type"), std::string::npos);
        // A failed stream stays failed and buffers nothing more.
        const auto buffered = decoder.Buffered();
        decoder.Feed(Wire(PackageType::Data, "later"));
        EXPECT_EQ(decoder.Buffered(), buffered);
        EXPECT_EQ(decoder.Next(p), Status::Error);
    }
}

// An oversized length is refused as soon as the header is in, before its body is buffered.
TEST(PomeloPackageDecoderTest, OversizedBodyFailsOnHeader) {
    PomeloPackageDecoder decoder(1024);
    // The length 0x000401 is 1025, one above the limit. No body byte follows, so the header alone
    // decides.
    decoder.Feed(std::string("\x04\x00\x04\x01", 4));
    PomeloPackage p;
    EXPECT_EQ(decoder.Next(p), Status::Error);
    EXPECT_NE(decoder.Error().find("exceeds the limit"), std::string::npos);

    PomeloPackageDecoder exact(1024);
    // A body of exactly the limit is still accepted.
    exact.Feed(Wire(PackageType::Data, std::string(1024, 'x')));
    EXPECT_EQ(exact.Next(p), Status::Package);
    EXPECT_EQ(p.Body.size(), 1024u);

    PomeloPackageDecoder huge;  // the default limit is below the wire's 16 MiB
    huge.Feed(std::string("\x04\xFF\xFF\xFF", 4));
    EXPECT_EQ(huge.Next(p), Status::Error);
}

TEST(PomeloPackageDecoderTest, PartialHeaderAndBodyWait) {
    PomeloPackageDecoder decoder;
    PomeloPackage p;
    const auto wire = Wire(PackageType::Data, "abcdef");
    decoder.Feed(wire.substr(0, 2));
    EXPECT_EQ(decoder.Next(p), Status::NeedMore);
    // Seven of the ten bytes are in now: the whole header and three of the six body bytes.
    decoder.Feed(wire.substr(2, 5));
    EXPECT_EQ(decoder.Next(p), Status::NeedMore);
    decoder.Feed(wire.substr(7));
    EXPECT_EQ(decoder.Next(p), Status::Package);
    EXPECT_EQ(p.Body, "abcdef");
    EXPECT_EQ(decoder.Next(p), Status::NeedMore);
}

TEST(PomeloPackageDecoderTest, ResetStartsAfresh) {
    PomeloPackageDecoder decoder;
    decoder.Feed("\x09garbage");
    PomeloPackage p;
    EXPECT_EQ(decoder.Next(p), Status::Error);
    // Without this the decoder would stay failed and ignore the heartbeat fed next.
    decoder.Reset();
    decoder.Feed(Wire(PackageType::Heartbeat, {}));
    EXPECT_EQ(decoder.Next(p), Status::Package);
}

// Random bytes never crash or hang the decoder: each feed ends in a package, a wait or an error.
TEST(PomeloPackageDecoderTest, RandomBytesNeverCrash) {
    std::mt19937 rng(12345);
    for (int round = 0; round < 2000; ++round) {
        PomeloPackageDecoder decoder(4096);
        std::string bytes(rng() % 64, '\0');
        for (auto& c : bytes) c = static_cast<char>(rng());
        // Bias the first byte towards valid types so bodies get exercised too.
        if (!bytes.empty() && round % 2) bytes[0] = static_cast<char>(1 + rng() % 5);
        decoder.Feed(bytes);
        PomeloPackage p;
        // A package takes at least its 4 header bytes, so the longest input, 63 bytes, holds 15 at
        // most; reaching 100 would mean that Next no longer consumes what it returns.
        int steps = 0;
        Status s;
        while ((s = decoder.Next(p)) == Status::Package) ASSERT_LT(++steps, 100);
        EXPECT_LE(decoder.Buffered(), bytes.size());
    }
}

}  // namespace
}  // namespace dova
