// Parse and write throughput of our JSON codec beside RapidJSON's DOM and nlohmann::json, on the
// standard benchmark documents.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sstream>
#include <string>

#include "json/JsonLite.h"

namespace {

const std::string& Document(const char* name) {
    static std::string twitter, citm;
    std::string& slot = std::string(name) == "twitter" ? twitter : citm;
    if (slot.empty()) {
        std::ifstream in(std::string(DOVA_SHARED_DIR) + "/testdata/json-bench/" + name + ".json",
                         std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        slot = out.str();
    }
    return slot;
}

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
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        d.Accept(writer);
        bytes = buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void NlohmannParse(benchmark::State& state, const char* name) {
    const std::string& text = Document(name);
    for (auto _ : state) {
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

BENCHMARK_CAPTURE(OursParse, twitter, "twitter");
BENCHMARK_CAPTURE(RapidParse, twitter, "twitter");
BENCHMARK_CAPTURE(NlohmannParse, twitter, "twitter");
BENCHMARK_CAPTURE(OursParse, citm, "citm_catalog");
BENCHMARK_CAPTURE(RapidParse, citm, "citm_catalog");
BENCHMARK_CAPTURE(NlohmannParse, citm, "citm_catalog");
BENCHMARK_CAPTURE(OursWrite, twitter, "twitter");
BENCHMARK_CAPTURE(RapidWrite, twitter, "twitter");
BENCHMARK_CAPTURE(NlohmannWrite, twitter, "twitter");
BENCHMARK_CAPTURE(OursWrite, citm, "citm_catalog");
BENCHMARK_CAPTURE(RapidWrite, citm, "citm_catalog");
BENCHMARK_CAPTURE(NlohmannWrite, citm, "citm_catalog");

BENCHMARK_MAIN();
