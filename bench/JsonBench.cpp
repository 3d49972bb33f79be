// Parse and write throughput of our JSON codec beside RapidJSON's DOM and nlohmann::json, on the
// standard benchmark documents, with simdjson's DOM as the reference line for parsing. twitter.json
// also comes wrapped 10 and 100 times in an array ("twitter10", "twitter100"), to show the cost per
// byte on large documents.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>
#include <sstream>
#include <string>

#include "json/JsonLite.h"

namespace {

// Compares JSON codecs by throughput on shared documents. Document loads or builds a text on first
// request and keeps it for the whole run, so file reading stays outside the timed loops. Parse
// functions build a DOM from that text again and again; write functions parse once and then
// serialise the same DOM repeatedly. Both report bytes processed, which turns times into rates
// that compare across documents of different size. The registrations at the end pair each function
// with a document name.
std::string Read(const std::string& name) {
    // A file that can't be opened raises no error here; the text simply comes back empty.
    std::ifstream in(std::string(DOVA_SHARED_DIR) + "/testdata/json-bench/" + name + ".json",
                     std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// [doc,doc,...] of `copies` copies.
std::string Wrapped(const std::string& doc, int copies) {
    std::string text = "[";
    for (int i = 0; i < copies; ++i) {
        // A comma goes before every copy but the first. Ten copies of n bytes thus give 10n + 11:
        // nine commas and two brackets.
        if (i) text += ',';
        text += doc;
    }
    text += ']';
    return text;
}

const std::string& Twitter() {
    // Read once, on the first call. The reference stays valid until the program ends, and the
    // wrapped documents are built from this same text.
    static const std::string text = Read("twitter");
    return text;
}

// Each document is made when a benchmark first asks for it.
const std::string& Document(const char* name) {
    const std::string n = name;
    if (n == "twitter") return Twitter();
    if (n == "twitter10") {
        static const std::string text = Wrapped(Twitter(), 10);
        return text;
    }
    if (n == "twitter100") {
        static const std::string text = Wrapped(Twitter(), 100);
        return text;
    }
    // Any name not matched above ends here, so a misspelt one measures citm_catalog rather than
    // failing.
    static const std::string citm = Read("citm_catalog");
    return citm;
}

// The value is destroyed at the end of each iteration, so the time covers freeing the DOM as well
// as building it. The same holds for RapidParse and NlohmannParse.
void OursParse(benchmark::State& state, const char* name) {
    const std::string& text = Document(name);
    for (auto _ : state) {
        dova::Value v = dova::JsonLite::DeserializeObject(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void OursWrite(benchmark::State& state, const char* name) {
    dova::Value v = dova::JsonLite::DeserializeObject(Document(name));
    // The rate of a writer is based on the bytes it produced, not on the length of the source
    // text, whose whitespace may differ. The same DOM is written every time, so the last size
    // stands for all iterations.
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = dova::JsonLite::SerializeObject(v);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void RapidParse(benchmark::State& state, const char* name) {
    const std::string& text = Document(name);
    for (auto _ : state) {
        // A new document per iteration starts with its own allocator, so memory isn't carried over
        // from one parse to the next.
        rapidjson::Document d;
        d.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(d);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void RapidWrite(benchmark::State& state, const char* name) {
    rapidjson::Document d;
    d.Parse(Document(name).c_str());
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Made inside the loop, so growing the buffer is part of the cost, as it is for the
        // writers that return a new string.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        d.Accept(writer);
        bytes = buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The reference line: simdjson's DOM, a parser reused across documents as simdjson intends.
void SimdjsonParse(benchmark::State& state, const char* name) {
    // simdjson may read past the end of its input, so it needs a buffer with padding. The copy
    // into one is made before the loop and isn't timed.
    const simdjson::padded_string text(Document(name));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        // The element refers to memory owned by the parser and is valid until the next parse, so
        // it is used within its own iteration. Reusing the parser also spares this benchmark the
        // allocations the other parsers repeat.
        simdjson::dom::element root;
        if (parser.parse(text).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("simdjson could not parse");
            return;
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void NlohmannParse(benchmark::State& state, const char* name) {
    const std::string& text = Document(name);
    for (auto _ : state) {
        // Invalid text makes parse throw, unlike the simdjson case above, which returns an error
        // code.
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void NlohmannWrite(benchmark::State& state, const char* name) {
    auto j = nlohmann::json::parse(Document(name));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = j.dump();
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

}  // namespace

// The second argument becomes part of the reported name, as in OursParse/twitter, and can be used
// to filter runs. The string after it is what the function receives as name.
BENCHMARK_CAPTURE(OursParse, twitter, "twitter");
BENCHMARK_CAPTURE(RapidParse, twitter, "twitter");
BENCHMARK_CAPTURE(SimdjsonParse, twitter, "twitter");
BENCHMARK_CAPTURE(NlohmannParse, twitter, "twitter");
BENCHMARK_CAPTURE(OursParse, citm, "citm_catalog");
BENCHMARK_CAPTURE(RapidParse, citm, "citm_catalog");
BENCHMARK_CAPTURE(SimdjsonParse, citm, "citm_catalog");
BENCHMARK_CAPTURE(NlohmannParse, citm, "citm_catalog");
// The wrapped documents are used for parsing alone, and without nlohmann::json. A filter that
// leaves them out also spares building them.
BENCHMARK_CAPTURE(OursParse, twitter10, "twitter10");
BENCHMARK_CAPTURE(RapidParse, twitter10, "twitter10");
BENCHMARK_CAPTURE(SimdjsonParse, twitter10, "twitter10");
BENCHMARK_CAPTURE(OursParse, twitter100, "twitter100");
BENCHMARK_CAPTURE(RapidParse, twitter100, "twitter100");
BENCHMARK_CAPTURE(SimdjsonParse, twitter100, "twitter100");
BENCHMARK_CAPTURE(OursWrite, twitter, "twitter");
BENCHMARK_CAPTURE(RapidWrite, twitter, "twitter");
BENCHMARK_CAPTURE(NlohmannWrite, twitter, "twitter");
BENCHMARK_CAPTURE(OursWrite, citm, "citm_catalog");
BENCHMARK_CAPTURE(RapidWrite, citm, "citm_catalog");
BENCHMARK_CAPTURE(NlohmannWrite, citm, "citm_catalog");

BENCHMARK_MAIN();
