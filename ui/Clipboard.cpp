/*
 * Routes text through two process-wide callbacks, each tested on its own, with one in-memory
 * string behind them.
 */
#include "ui/Clipboard.h"

namespace dova {

namespace {
std::string memory;
std::function<void(const std::string&)> setter;
std::function<std::string()> getter;
}  // namespace

void Clipboard::SetText(const std::string& text) {
    if (setter)
        setter(text);
    else
        memory = text;
}

std::string Clipboard::GetText() {
    return getter ? getter() : memory;
}

// Text already held in memory is not passed on to the new setter.
void Clipboard::Install(std::function<void(const std::string&)> set,
                        std::function<std::string()> get) {
    setter = std::move(set);
    getter = std::move(get);
}

}  // namespace dova
