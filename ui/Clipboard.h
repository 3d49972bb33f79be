#pragma once

#include <functional>
#include <string>

namespace dova {

/// The system clipboard as the windows use it. The platform layer installs the real one; until
/// then the text is kept in memory.
class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();
    /// Installs the platform's clipboard (null restores the in-memory one).
    static void Install(std::function<void(const std::string&)> set,
                        std::function<std::string()> get);
};

}  // namespace dova
