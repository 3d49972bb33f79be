#pragma once

#include <string>
#include <vector>

namespace dova {

/// The native layer behind `Bridge`: one object whose methods are called by name with text
/// arguments. Answers that come later are delivered as `Bridge::OnNativeMessage(method, text)`
/// on the main thread.
class NativeObject {
public:
    virtual ~NativeObject() = default;
    /// Runs the named method; returns its text result (empty for methods without one).
    virtual std::string Call(const std::string& method, const std::vector<std::string>& args) = 0;
};

}  // namespace dova
