/*
 * Animates a label by appending one suffix after another to a fixed prefix, and sizes the label to
 * the prefix. Start and SetContent measure the prefix by stripping its markup with GetStringNoHtml
 * and counting characters with VisibleLength. Update then advances index on the main loop's clock
 * and calls Show, unless the animation is stopped. The helpers above the class methods are small
 * matchers for the markup pass.
 */
#include "ui/UITextFrameAni.h"

#include <algorithm>
#include <cctype>

#include "engine/runtime/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dova {

namespace {

double Now() {
    return FrameLoop::Main().GetClock().Now();
}

// `word` must be in lower case, since only the text is folded. `at` must not exceed text.size(),
// or the unsigned subtraction wraps and the length test passes wrongly.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    return true;
}

// Start of the last occurrence of `word` (lower case) in `text`, ignoring case; npos if none.
std::size_t LastNoCase(std::string_view text, std::string_view word) {
    // Without this test the unsigned start index below would wrap for a text shorter than the
    // word.
    if (text.size() < word.size()) return std::string_view::npos;
    for (std::size_t i = text.size() - word.size() + 1; i-- > 0;)
        if (StartsWithNoCase(text, i, word)) return i;
    return std::string_view::npos;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Bytes from 0x80 up count as part of a run, so multi-byte UTF-8 characters are swallowed whole
// and not cut in the middle.
bool IsRunChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || u >= 0x80 || IsSpace(c) || c == '"' || c == '\'' ||
           c == '=' || c == '\\' || c == '.' || c == '/' || c == '#';
}

// Length of a removed character reference at `at` ("&amp;", "&#38;", ...), or 0.
std::size_t EntityLength(std::string_view text, std::size_t at) {
    static constexpr std::string_view names[] = {"quot;",  "amp;",  "lt;",    "gt;",  "nbsp;",
                                                 "iexcl;", "cent;", "pound;", "copy;"};
    for (std::string_view name : names)
        if (StartsWithNoCase(text, at + 1, name)) return name.size() + 1;
    // Numeric references need at least one digit and the semicolon: "&#38;" gives 5, while "&#;"
    // gives 0 and stays in the text.
    if (at + 1 < text.size() && text[at + 1] == '#') {
        std::size_t i = at + 2;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i > at + 2 && i < text.size() && text[i] == ';') return i + 1 - at;
    }
    return 0;
}

}  // namespace

std::string UITextFrameAni::GetStringNoHtml(std::string_view input) {
    if (input.empty()) return std::string(input);
    std::string_view text = input.substr(0, std::min(input.size(), MaxMarkupLength));
    // Where each search can still succeed, found once so that the pass stays linear.
    const std::size_t lastScriptEnd = LastNoCase(text, "</script>");
    // Each table has one extra entry holding npos, so the backward fill can read i + 1 at the last
    // character. For "a<b>" nextClose is 3 at indexes 0 to 3 and npos at 4.
    std::vector<std::size_t> nextClose(text.size() + 1, std::string_view::npos);
    std::vector<std::size_t> nextNewline(text.size() + 1, std::string_view::npos);
    for (std::size_t i = text.size(); i-- > 0;) {
        nextClose[i] = text[i] == '>' ? i : nextClose[i + 1];
        nextNewline[i] = text[i] == '\n' ? i : nextNewline[i + 1];
    }
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    std::size_t scriptSearch = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '<') {
            // A script goes together with its body. In "a<script>x</script>b" the tag closes at 8
            // and the end tag starts at 10, so the pass resumes at 10 + 9 = 19, on "b". Without an
            // end tag further on, only the opening tag is removed, by the rule below.
            if (StartsWithNoCase(text, i, "<script") && lastScriptEnd != std::string_view::npos &&
                lastScriptEnd > i && nextClose[i] != std::string_view::npos) {
                std::size_t from = std::max(scriptSearch, nextClose[i]);
                std::size_t end = from;
                while (end <= lastScriptEnd && !StartsWithNoCase(text, end, "</script>")) ++end;
                scriptSearch = end;
                i = end + 9;
                continue;
            }
            // A comment is dropped up to and including the next newline, wherever its "-->"
            // stands, and a "-->" opening the following line goes too. With no newline ahead, the
            // tag rule below applies.
            if (StartsWithNoCase(text, i, "<!--") && nextNewline[i] != std::string_view::npos) {
                i = nextNewline[i] + 1;
                if (text.substr(i, 3) == "-->") i += 3;
                continue;
            }
            if (nextClose[i] != std::string_view::npos) {
                i = nextClose[i] + 1;
                continue;
            }
            // An unclosed "<" takes the run of word-like characters after it along: "a<b c, d"
            // loses "<b c" and, with the space dropped later, becomes "a,d".
            ++i;
            while (i < text.size() && IsRunChar(text[i])) ++i;
            continue;
        }
        if (IsSpace(c) || c == '|') {
            ++i;
            continue;
        }
        if (c == '&') {
            if (StartsWithNoCase(text, i, "&nbsp;")) {
                i += 6;
                continue;
            }
            // References are removed, not decoded, so "a&amp;b" becomes "ab". An "&" that starts
            // no known reference is kept as text.
            if (std::size_t n = EntityLength(text, i)) {
                i += n;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

int UITextFrameAni::VisibleLength(std::string_view text) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the nine bytes of "等待中"
    // count as 3.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

void UITextFrameAni::SetContent(const std::string& text, bool stop) {
    Prefix = text;
    Text* label = Label.Get();
    if (label) label->SetText(text);
    SetStop(stop);
    if (!label) return;
    // Left alignment keeps the prefix in place while the suffix grows and shrinks. The width
    // allows one font size per prefix character: 3 characters at size 24 give 72.
    label->alignment = TextAnchor::MiddleLeft;
    if (RectTransform* rect = label->GetNode().Rect())
        rect->SetSizeWithCurrentAnchors(
            RectTransform::Axis::Horizontal,
            static_cast<float>(VisibleLength(GetStringNoHtml(text)) * label->fontSize));
}

// Prefix must already be current, because stopping writes it to the label. Resuming leaves the
// text alone until Update next changes the suffix, and index carries on from where it was.
void UITextFrameAni::SetStop(bool stop) {
    _stop = stop;
    if (stop)
        if (Text* label = Label.Get()) label->SetText(Prefix);
}

void UITextFrameAni::Show() {
    Text* label = Label.Get();
    if (!label) return;
    // The test covers an empty list and one that was shortened after index had advanced; both show
    // the bare prefix.
    std::string suffix = index < static_cast<int>(FrameContent.size()) ? FrameContent[index] : "";
    label->SetText(Prefix + suffix);
}

void UITextFrameAni::Start() {
    startTime = Now();
    Show();
    if (Text* label = Label.Get())
        if (RectTransform* rect = label->GetNode().Rect())
            rect->SetSizeWithCurrentAnchors(
                RectTransform::Axis::Horizontal,
                static_cast<float>(VisibleLength(GetStringNoHtml(Prefix)) * label->fontSize));
}

void UITextFrameAni::Update(const FrameTime&) {
    if (_stop || FrameContent.empty()) return;
    if ((Now() - startTime) * 1000 <= ms) return;
    // The interval restarts from the present time, so a long frame moves on by one suffix and
    // skips none.
    startTime = Now();
    // Three suffixes run 0, 1, 2, 0. The empty-list test above also keeps this from dividing by
    // zero.
    index = (index + 1) % static_cast<int>(FrameContent.size());
    Show();
}

void UITextFrameAni::VisitFields(FieldVisitor& v) {
    v.Field("Label", Label);
    v.Field("Prefix", Prefix);
    v.Field("FrameContent", FrameContent);
    v.Field("ms", ms);
}

}  // namespace dova
