#pragma once

#include <cstdint>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "json/JsonValue.h"
#include "ui/UIGridItem.h"

namespace dova {

class Text;
class UIGrid;

/// The records list "RecordsWindow" (opened from the profile): the rooms the player has played,
/// newest first, asked for when it opens (rows handed in as window data {"records"} show without
/// asking); a row opens its rounds.
class UIRecordsWindow : public Component {
public:
    ComponentRef<UIGrid> Grid;
    NodeHandle Empty;
    NodeHandle CloseBtn;

    void ShowRecords(const JsonArrayPtr& records);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<const Value&>::Id dataId_ = 0;
    bool shown_ = false;
};

/// A record row: game and room kind, time, every player's name and total; a click opens
/// "RecordRoundsWindow" with the record.
class UIRecordItem : public UIGridItem {
public:
    ComponentRef<Text> Game;
    ComponentRef<Text> Time;
    ComponentRef<Text> Players;
    void UpdateData() override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
};

/// The rounds of one record "RecordRoundsWindow" (window data: the record): its rounds, asked
/// for unless the record already holds them, each with its download and replay buttons.
class UIRecordRoundsWindow : public Component {
public:
    ComponentRef<UIGrid> Grid;
    ComponentRef<Text> Title;
    NodeHandle CloseBtn;

    void SetData(const Value& record);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    JsonObjectPtr record_;
    Event<const Value&>::Id dataId_ = 0;
};

/// A round row: its number, each player's score this round, and by "replayState" the download
/// button (with its progress while the file comes), the replay button, or "无回放".
class UIRecordRoundItem : public UIGridItem {
public:
    ComponentRef<Text> Round;
    ComponentRef<Text> Scores;
    ComponentRef<Text> State;
    NodeHandle DownloadBtn;
    NodeHandle ReplayBtn;

    void UpdateData() override;
    void OnDownloadClicked();
    void OnReplayClicked();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    std::int32_t downloading_ = 0;
};

}  // namespace dova
