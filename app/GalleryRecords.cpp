/*
 * Turns plain JSON objects from gallery samples into the typed records some windows take as data.
 * Make picks a builder by type name, and the builder reads the fields by key and returns the
 * finished record wrapped in a Value. A null Value means failure, with the reason in `error` if
 * the caller passed one.
 */
#include "app/GalleryRecords.h"

#include <memory>

#include "core/JsonUtil.h"
#include "core/ButtonData.h"
#include "core/GameToastData.h"
#include "core/MessageBox.h"

namespace dova {
namespace {

// A missing text field becomes "", so samples need to give only the fields they want to show.
std::string Text(const Value& data, const char* key) {
    return JsonUtil::GetString(data, key).value_or("");
}

// {"type", "title", "message", "signature", "contentSize", "width", "cancelable",
//  "buttons": [{"text", "level"}]}; no buttons gives the one "确定".
Value MakeMessageBox(const Value& data) {
    std::vector<ButtonDataPtr> buttons;
    if (JsonArrayPtr list = JsonUtil::GetArray(data, "buttons")) {
        // Buttons keep the order of the list.
        for (const Value& b : *list)
            buttons.push_back(ButtonData::Create(Text(b, "text"), JsonUtil::GetInt(b, "level")));
    }
    auto box = MessageBox::Create(Text(data, "message"), JsonUtil::GetBool(data, "cancelable"),
                                  buttons);
    box->Type = Text(data, "type");
    box->Title = Text(data, "title");
    box->Signature = Text(data, "signature");
    box->ContentSize = JsonUtil::GetInt(data, "contentSize");
    box->Width = JsonUtil::GetInt(data, "width");
    return Value(box);
}

// {"type", "lifeTime", "content", "title", "titleIcon"}
Value MakeGameToastData(const Value& data) {
    auto toast = std::make_shared<GameToastData>();
    toast->Type = Text(data, "type");
    // A toast that gives no life time gets 2.
    toast->LifeTime = JsonUtil::GetFloat(data, "lifeTime", 2);
    toast->Content = Text(data, "content");
    toast->Title = Text(data, "title");
    toast->TitleIcon = Text(data, "titleIcon");
    return Value(toast);
}

}  // namespace

Value GalleryRecords::Make(const std::string& type, const Value& data, std::string* error) {
    // Checked before the type, so the builders can rely on getting an object.
    if (!data.IsObject()) {
        if (error) *error = "the data of a \"" + type + "\" record must be an object";
        return {};
    }
    // One line per record type a window takes as its data.
    if (type == "MessageBox") return MakeMessageBox(data);
    if (type == "GameToastData") return MakeGameToastData(data);
    if (error) *error = "no gallery record \"" + type + "\" (add it to app/GalleryRecords.cpp)";
    return {};
}

}  // namespace dova
