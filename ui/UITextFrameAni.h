#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace dova {

class Text;

/// A fixed text followed by a cycling suffix ("等待中." "等待中.." ...), for waiting labels.
class UITextFrameAni : public Component {
public:
    /// Longest text that `GetStringNoHtml` looks at; the rest of a longer text is ignored.
    static constexpr std::size_t MaxMarkupLength = 4096;

    ComponentRef<Text> Label;
    std::string Prefix;
    std::vector<std::string> FrameContent;
    /// Milliseconds per suffix.
    int ms = 500;

    void SetContent(const std::string& text, bool stop);
    bool Stop() const { return _stop; }
    /// Setting true shows the bare prefix.
    void SetStop(bool stop);
    int Index() const { return index; }

    /// The text without markup tags, comments, white space, "|" and character references, in
    /// one pass over at most `MaxMarkupLength` bytes; its length in characters is the visible
    /// length.
    static std::string GetStringNoHtml(std::string_view text);
    /// Characters (code points) of a UTF-8 text.
    static int VisibleLength(std::string_view text);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update(const FrameTime& time) override;

private:
    void Show();
    bool _stop = false;
    double startTime = 0;
    int index = 0;
};

}  // namespace dova
