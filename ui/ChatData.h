#pragma once

#include <string>

namespace dova {

/// One quick-chat entry: a spoken phrase or an emoticon.
struct ChatData {
    enum class DataType { Sound = 0, Emoticon = 1 };
    std::string Key;
    DataType Type = DataType::Sound;
    std::string Text;
    std::string SoundName;
    std::string SpriteName;
};

}  // namespace dova
