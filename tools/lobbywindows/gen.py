#!/usr/bin/env python3
"""Writes the lobby's window templates under assets/bundles/window/ and the lobby view of the
scene CardLobby (run from the repository root).

The templates are plain JSON; this script only keeps their many rectangles consistent."""
import json, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from windowlayout import rt, node, FILL, image, text, write as write_window  # noqa: E402

def label(caption, font, color="#FFFFFFFF"):
    return node("Label", [rt(**FILL), {"type": "Text", "text": caption, "fontSize": font,
                                        "alignment": 4, "color": color, "bold": True,
                                        "raycastTarget": False}])

def button(name, size, pos, caption, color="#E39B2EFF", font=28, extra=None, active=True,
           children=None, sprite=None, amin=None, amax=None):
    img = {"type": "Image", "color": color}
    if sprite: img["sprite"] = sprite; img["imageType"] = 1
    comps = [rt(size, pos, amin, amax), img, {"type": "Button"}]
    if extra: comps += extra
    kids = [label(caption, font)] if caption else []
    return node(name, comps, kids + (children or []), active)

def close_button(pos=(-10, -10)):
    return node("Close", [rt([64, 64], list(pos), [1, 1], [1, 1], [1, 1]),
                          {"type": "Image", "color": "#8B4513FF"}, {"type": "Button"}],
                [node("X", [rt(**FILL), {"type": "Text", "text": "×", "fontSize": 44,
                                          "alignment": 4, "color": "#FFFFFFFF",
                                          "raycastTarget": False}])])

def window_root(name, script, children, window_extra=None, container="Panel"):
    w = {"type": "UIWindow", "Container": container, "ShowFromScale": [0.9, 0.9, 1],
         "HideToScale": [0.95, 0.95, 1], "Duration": 0.2, "Monopolize": True}
    if window_extra: w.update(window_extra)
    return {"name": name,
            "components": [rt(**FILL), {"type": "CanvasGroup"}, w, script],
            "children": children}

ROOM_DEPS = ("atlas/common", "atlas/roomatlas", "atlas/itematlas")

# ---- The room cells -----------------------------------------------------------------------
def room_item(path, active=False):
    C = path
    return node("RoomCell", [rt([300, 400]), {"type": "Image", "color": "#FFFFFF00"},
                             {"type": "Button"},
                             {"type": "UIRoomItem", "LevelBg": C + "/Bg", "Title": C + "/Title",
                              "CornerText": C + "/Corner/Text", "BaseScore": C + "/Layout/BaseScore",
                              "GoldRange": C + "/Entry/Amount", "RoomNum": C + "/Online/Count",
                              "Layout": C + "/Layout", "SaveIcon": C + "/Save",
                              "Effect": C + "/Effect", "LockMask": C + "/Lock",
                              "HuntMark": C + "/HuntMark", "hzzmMark": C + "/Hzzm",
                              "PlayGameAwardText": C + "/Prize", "Items": C + "/Layout/Items",
                              "TaskIcon": C + "/Task"}], [
        image("Bg", [300, 400], [0, 0], "#FFFFFFFF", sliced=True),
        image("Effect", [312, 412], [0, 0], "#FFE08A55", active=False),
        image("Title", [220, 60], [0, 140], "#FFFFFFFF"),
        node("Layout", [rt([280, 60], [0, 60]),
                        {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": 4}], [
            text("BaseScore", [150, 50], None, "", 30, "#FFFFFFFF", 4, True),
            node("Items", [rt([110, 56]), {"type": "HorizontalLayoutGroup", "spacing": 4,
                                           "childAlignment": 4},
                           {"type": "UIItemList", "ItemTemplate": C + "/Layout/Items/Cell"}], [
                node("Cell", [rt([110, 56]), {"type": "Image", "color": "#00000000"},
                              {"type": "BagItem", "Icon": C + "/Layout/Items/Cell/Icon",
                               "Amount": C + "/Layout/Items/Cell/Amount", "IconPrefix": "s_",
                               "AmountFormat": "x{0}", "ItemAtlas": "ItemAtlas"}], [
                    image("Icon", [44, 44], [-30, 0], "#FFFFFFFF"),
                    text("Amount", [70, 40], [22, 0], "", 24, "#FFE08AFF", 3, True)],
                     active=False)])]),
        node("Entry", [rt([260, 48], [0, -20]), {"type": "Image", "color": "#00000055",
                                                 "raycastTarget": False}], [
            text("Label", [90, 48], [-80, 0], "入场", 24, "#FFE0B0FF"),
            text("Amount", [160, 48], [40, 0], "", 28, "#FFFFFFFF", 4, True)]),
        node("Online", [rt([260, 36], [0, -80])], [
            text("Label", [110, 36], [-70, 0], "在线人数", 20, "#FFFFFFCC"),
            text("Count", [120, 36], [50, 0], "0", 22, "#FFFFFFFF", 3)]),
        text("Prize", [280, 36], [0, -130], "", 20, "#FFE08AFF"),
        image("Save", [80, 34], [-100, 175], "#27A35AFF", [text("L", [80, 34], None, "存档", 20,
                                                               "#FFFFFFFF")], active=False),
        image("HuntMark", [70, 34], [105, 175], "#D0342CFF", [text("L", [70, 34], None, "猎神", 20,
                                                                  "#FFFFFFFF")], active=False),
        image("Hzzm", [110, 32], [100, 100], "#C8202AFF", [text("L", [110, 32], None, "红中自摸",
                                                                18, "#FFFFFFFF")], active=False),
        image("Task", [72, 40], [-105, -170], "#FFFFFFFF", active=False),
        node("Corner", [rt([80, 34], [100, 175]), {"type": "Image", "color": "#D0342CFF",
                                                   "raycastTarget": False}],
             [text("Text", [80, 34], None, "", 20, "#FFFFFFFF")], active=False),
        node("Rule", [rt([44, 44], [118, -170]), {"type": "Image", "color": "#00000066"},
                      {"type": "Button"}], [text("Q", [44, 44], None, "?", 28, "#FFFFFFFF")]),
        image("Lock", [300, 400], [0, 0], "#000000AA", [
            text("L", [280, 60], [0, 0], "未开放", 34, "#FFFFFFFF", 4, True)], active=False,
              ray=True)], active)

def room_item2(path, active=False):
    C = path
    return node("RoomCell", [rt([300, 400]), {"type": "Image", "color": "#FFFFFF00"},
                             {"type": "UIRoomItem2", "BG": C + "/Bg", "BaseScore": C + "/Base/Value",
                              "PlayerCount": C + "/Online/Count",
                              "BargainingChip": C + "/Entry/Amount",
                              "AwardContainer": C + "/Award", "AwardText": C + "/Award/Text",
                              "LockMask": C + "/Lock", "Btn": C}, {"type": "Button"}], [
        image("Bg", [300, 400], [0, 0], "#FFFFFFFF", sliced=True),
        node("Base", [rt([280, 110], [0, 110])], [
            text("Label", [280, 36], [0, 30], "基数", 26, "#FFFFFFCC"),
            text("Value", [280, 64], [0, -20], "", 52, "#FFFFFFFF", 4, True)]),
        node("Entry", [rt([260, 52], [0, -10]), {"type": "Image", "color": "#00000055",
                                                 "raycastTarget": False}], [
            text("Label", [90, 52], [-80, 0], "入场", 24, "#FFE0B0FF"),
            text("Amount", [160, 52], [40, 0], "", 30, "#FFFFFFFF", 4, True)]),
        node("Online", [rt([260, 36], [0, -75])], [
            text("Label", [110, 36], [-70, 0], "在线人数", 20, "#FFFFFFCC"),
            text("Count", [120, 36], [50, 0], "0", 22, "#FFFFFFFF", 3)]),
        node("Award", [rt([270, 40], [0, -135]), {"type": "Image", "color": "#00000044",
                                                  "raycastTarget": False}],
             [text("Text", [260, 40], None, "", 20, "#FFE08AFF")], active=False),
        image("Lock", [300, 400], [0, 0], "#000000AA", [
            text("L", [280, 60], [0, 0], "未开放", 34, "#FFFFFFFF", 4, True)], active=False,
              ray=True)], active)

def hgrid(name, path, cell_path, pos, width=1040, height=410):
    return node(name, [rt([width, height], pos), {"type": "RectMask2D"},
                       {"type": "ScrollRect", "content": path + "/Content", "vertical": False},
                       {"type": "UIGrid", "CellTemplate": cell_path, "Horizontal": True, "Row": 1,
                        "Spacing": [40, 0], "Scroll": path, "MaskWidth": width,
                        "MaskHeight": height}],
                [node("Content", [rt([0, height], [0, 0], [0, 1], [0, 1], [0, 1])])])

def frame(title_node, children):
    """A full-screen room list: a dark ground, a header with the game name and the close."""
    return [image("Dim", [0, 0], None, "#000000CC", ray=True) | {"components": [
                rt(**FILL), {"type": "Image", "color": "#101826F0"}]},
            node("Panel", [rt([1334, 750])], [
                image("Header", [1334, 90], [0, 330], "#1C2A44FF"),
                title_node,
                text("OpenTime", [500, 36], [0, -330], "", 24, "#C8D4E8FF")] + children +
                [close_button((-20, -12))])]

P = "Panel/"
# ---- ShowRoomsWindow ----------------------------------------------------------------------
tabs = node("Tabs", [rt([420, 64], [-430, 330]), {"type": "ToggleGroup"}], [
    node("Gold", [rt([200, 60], [-105, 0]), {"type": "Image", "color": "#00000000"},
                  {"type": "Toggle", "isOn": True, "group": P + "Tabs", "graphic": P + "Tabs/Gold/Mark"}], [
        image("Bg", [200, 60], None, "#2E3E5CFF", active=False),
        image("Mark", [200, 60], None, "#E39B2EFF"),
        text("L", [200, 60], None, "赚金场", 28, "#FFFFFFFF", 4, True)]),
    node("Hunt", [rt([200, 60], [105, 0]), {"type": "Image", "color": "#00000000"},
                  {"type": "Toggle", "isOn": False, "group": P + "Tabs", "graphic": P + "Tabs/Hunt/Mark"}], [
        image("Bg", [200, 60], None, "#2E3E5CFF"),
        image("Mark", [200, 60], None, "#E39B2EFF", active=False),
        text("L", [200, 60], None, "猎神场", 28, "#FFFFFFFF", 4, True)])])
rooms = window_root("ShowRoomsWindow", {
    "type": "UIRoomsWindow", "mGrid": P + "GoldGrid", "mHuntGrid": P + "HuntGrid",
    "mToggle": P + "Tabs/Gold", "mHuntToggle": P + "Tabs/Hunt",
    "mToggleBg": P + "Tabs/Gold/Bg", "mToggleMark": P + "Tabs/Gold/Mark",
    "mHuntToggleBg": P + "Tabs/Hunt/Bg", "mHuntToggleMark": P + "Tabs/Hunt/Mark",
    "OpenTime": P + "OpenTime", "GameTypeTxt": P + "GameType", "Info": P + "Info",
    "HuntNode": P + "Tabs/Hunt", "SettingBtn": P + "Setting", "CloseBtn": P + "Close"},
    frame(text("GameType", [400, 60], [0, 330], "", 36, "#FFE08AFF", 4, True), [
        tabs,
        hgrid("GoldGrid", P + "GoldGrid", P + "GoldGrid/RoomCell", [0, -20]),
        hgrid("HuntGrid", P + "HuntGrid", P + "GoldGrid/RoomCell", [0, -20]) | {"active": False},
        button("Setting", [120, 56], [440, 330], "设置", "#3A7BD5FF", 26),
        node("Info", [rt([360, 200], [0, 0]), {"type": "Image", "color": "#000000E0",
                                               "raycastTarget": False}], [
            text("T", [330, 180], None, "基数：每局输赢的基础分\n入场：进入房间所需金币\n"
                 "猎神场：击败猎物可得额外奖励", 22, "#FFFFFFFF", 3)], active=False)]))
# The one cell template sits under the gold grid; the hunt grid copies it.
rooms["children"][1]["children"][4]["children"].append(room_item(P + "GoldGrid/RoomCell"))
write_window("ShowRoomsWindow", rooms, ROOM_DEPS)

# ---- ShowRoomsWindow_xzdd -----------------------------------------------------------------
xzdd = window_root("ShowRoomsWindow_xzdd", {
    "type": "UIRoomsWindowXZDD", "Grid": P + "Grid", "OpenTime": P + "OpenTime",
    "GameTypeText": P + "GameType", "RankingBtn": P + "Ranking", "CloseBtn": P + "Close"},
    frame(text("GameType", [500, 60], [0, 330], "", 36, "#FFE08AFF", 4, True), [
        hgrid("Grid", P + "Grid", P + "Grid/RoomCell", [0, -20]),
        button("Ranking", [140, 56], [-560, 330], "排行榜", "#3A7BD5FF", 26)]))
xzdd["children"][1]["children"][3]["children"].append(room_item2(P + "Grid/RoomCell"))
write_window("ShowRoomsWindow_xzdd", xzdd, ROOM_DEPS)

# ---- Join panels --------------------------------------------------------------------------
def join_panel(name, script, rows):
    return window_root(name, script, [
        node("Dim", [rt(**FILL), {"type": "Image", "color": "#00000099"}]),
        node("Panel", [rt([640, 440]), {"type": "Image", "color": "#F4E9D2FF"}], [
            image("Header", [640, 76], [0, 182], "#C8873AFF"),
            text("Title", [520, 76], [0, 182], "", 32, "#FFFFFFFF", 4, True),
            close_button((-6, -6))] + rows + [
            button("Detail", [180, 64], [-150, -160], "房间详情", "#3A7BD5FF", 26),
            button("Join", [220, 72], [130, -160], "加入房间", "#E39B2EFF", 30),
            button("CannotJoin", [220, 72], [130, -160], "正在加入", "#969696FF", 30,
                   active=False)])])

write_window("GoldJoinWindow", join_panel("GoldJoinWindow", {
    "type": "UIGoldJoin", "TitleText": P + "Title", "WinStreakMax": P + "Streak",
    "BaseScore": P + "Base", "Fee": P + "Fee", "JoinBtn": P + "Join",
    "CannotJoinBtn": P + "CannotJoin", "DetailBtn": P + "Detail", "CloseBtn": P + "Close"}, [
    text("Streak", [560, 50], [0, 90], "", 30, "#B5462AFF", 4, True),
    text("Base", [560, 50], [0, 25], "", 30),
    text("Fee", [560, 56], [0, -40], "", 36, "#5A3A1EFF", 4, True, rich=True)]))

write_window("HuntJoinWindow", join_panel("HuntJoinWindow", {
    "type": "UIHuntJoin", "TitleText": P + "Title", "HuntMax": P + "HuntMax",
    "Award": P + "Award", "Fee": P + "FeeRow/Fee", "JoinBtn": P + "Join",
    "CannotJoinBtn": P + "CannotJoin", "BtnGoon": P + "Goon", "DetailBtn": P + "Detail",
    "CloseBtn": P + "Close"}, [
    text("HuntMax", [560, 50], [0, 90], "", 30, "#B5462AFF", 4, True),
    text("Award", [560, 50], [0, 25], "", 28),
    node("FeeRow", [rt([560, 56], [0, -40])], [
        text("Label", [200, 56], [-90, 0], "入场费：", 30, "#5A3A1EFF", 5),
        text("Fee", [240, 56], [110, 0], "", 36, "#B5462AFF", 3, True)]),
    button("Goon", [220, 72], [130, -160], "继续游戏", "#27A35AFF", 30, active=False)]))

# ---- The lobby view of the scene CardLobby ------------------------------------------------
L = "Canvas/Lobby/"

BADGES = {"mail": "mail", "challenge": "challenge", "activity": "activity", "bag": "bag",
          "weeklycard": "weeklyCard"}

def icon(name, type_, caption, pos, color, size=(96, 96), font=22):
    comps = [rt(list(size), pos), {"type": "Image", "color": color}, {"type": "Button"},
             {"type": "UILobbyIcon", "Type": type_}]
    red = []
    if type_ in BADGES:
        # The red dot of the icon's badge key.
        comps.append({"type": "UIBadgeIcon", "Key": BADGES[type_],
                      "RedIcon": L + "Bottom/" + name + "/Red"})
        red = [image("Red", [20, 20], [size[0] / 2 - 6, size[1] / 2 - 6], "#E0202AFF", active=False)]
    return node(name, comps,
                [node("Label", [rt([size[0] + 20, 30], [0, -size[1] / 2 - 16]),
                                {"type": "Text", "text": caption, "fontSize": font,
                                 "alignment": 4, "color": "#FFFFFFFF", "bold": True,
                                 "raycastTarget": False}]),
                 node("Glyph", [rt([size[0], size[1]]),
                                {"type": "Text", "text": caption[:1], "fontSize": int(size[1] * 0.5),
                                 "alignment": 4, "color": "#FFFFFFFF", "bold": True,
                                 "raycastTarget": False}])] + red)

def game_card(name, type_, title, sub, pos, color):
    return node(name, [rt([270, 360], pos), {"type": "Image", "color": color}, {"type": "Button"},
                       {"type": "UILobbyIcon", "Type": type_}], [
        image("Shine", [250, 150], [0, 90], "#FFFFFF22"),
        text("Title", [250, 110], [0, 70], title, 40, "#FFFFFFFF", 4, True),
        text("Sub", [250, 40], [0, -30], sub, 22, "#FFF0C8FF"),
        image("Enter", [180, 52], [0, -130], "#00000055",
              [text("L", [180, 52], None, "进入", 26, "#FFE08AFF", 4, True)])])

def level_view(name, path, active):
    return node(name, [rt([210, 56], [0, 0]), {"type": "UILevelInfo", "Icon": path + "/Icon",
                                                "Bg": path + "/Bg", "Name": path + "/Name",
                                                "LevelStars": path + "/Stars"}], [
        image("Bg", [210, 56], [0, 0], "#FFFFFFFF", sliced=True),
        image("Icon", [52, 52], [-78, 0], "#FFFFFFFF"),
        text("Name", [120, 28], [10, 12], "", 20, "#FFFFFFFF", 3, True),
        node("Stars", [rt([130, 22], [10, -12]),
                       {"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": 3}],
             [image("Star%d" % i, [20, 20], None, "#FFFFFF44",
                    [image("Lit", [20, 20], None, "#FFD040FF")]) for i in range(5)])], active)

def notice_slide(name, path):
    return node(name, [rt([320, 230], [370, 0]), {"type": "Image", "color": "#3A2A1AE6",
                                                    "raycastTarget": False},
                       {"type": "LobbyCompetitionNotice", "Title": path + "/Title",
                        "Content": path + "/Content", "Time": path + "/Time",
                        "Fee": path + "/Fee"}], [
        text("Title", [300, 40], [0, 90], "", 26, "#FFE08AFF", 4, True),
        text("Content", [300, 110], [0, 10], "", 20, "#FFFFFFFF", 3, rich=True),
        text("Time", [150, 30], [-70, -80], "", 20, "#FFFFFFCC", 3),
        text("Fee", [150, 30], [75, -80], "", 20, "#FFD040FF", 5)], active=False)

def result_row(path):
    return node("Row", [rt([300, 30]), {"type": "Image", "color": "#00000000", "raycastTarget": False},
                        {"type": "LobbyCompetitionResultItem", "RankLight": path + "/RankLight",
                         "RankGray": path + "/RankGray", "Bg": path + "/Bg", "Name": path + "/Name",
                         "Location": path + "/Location", "Award": path + "/AwardParent/Award",
                         "AwardParent": path + "/AwardParent"}], [
        image("Bg", [300, 28], None, "#FFFFFFFF", sliced=True),
        text("RankLight", [30, 28], [-132, 0], "", 20, "#FFE08AFF", 4, True),
        text("RankGray", [30, 28], [-132, 0], "", 18, "#FFFFFFAA"),
        text("Name", [110, 28], [-55, 0], "", 17, "#FFFFFFFF", 3),
        text("Location", [80, 28], [40, 0], "", 15, "#FFFFFFAA", 3),
        node("AwardParent", [rt([80, 28], [108, 0])],
             [text("Award", [80, 28], None, "", 15, "#FFD040FF", 5)])], active=False)

def result_slide(name, path):
    return node(name, [rt([320, 230], [370, 0]), {"type": "Image", "color": "#1A2A4AE6",
                                                    "raycastTarget": False},
                       {"type": "LobbyCompetitionResult", "Title": path + "/Title",
                        "Grid": path + "/Grid"}], [
        text("Title", [300, 36], [0, 95], "", 24, "#FFE08AFF", 4, True),
        node("Grid", [rt([300, 180], [0, -18]), {"type": "RectMask2D"},
                      {"type": "ScrollRect", "content": path + "/Grid/Content", "horizontal": False},
                      {"type": "UIGrid", "CellTemplate": path + "/Grid/Row", "Column": 1,
                       "Spacing": [0, 2], "Scroll": path + "/Grid", "MaskWidth": 300,
                       "MaskHeight": 180}],
             [node("Content", [rt([300, 0], [0, 0], [0.5, 1], [0.5, 1], [0.5, 1])]),
              result_row(path + "/Grid/Row")])], active=False)

def banners(path):
    return node("Banners", [rt([320, 230], [0, 115]), {"type": "RectMask2D"},
                            {"type": "LobbyCompetitionInfo", "mNotice": path + "/Notice",
                             "mResultInfo": path + "/Result", "ImgParent": path + "/Pictures"}], [
        node("Notice", [rt([320, 230]), {"type": "LobbyNoticeInfo", "main": path + "/Notice",
                                          "t1": path + "/Notice/T1", "t2": path + "/Notice/T2"}],
             [notice_slide("T1", path + "/Notice/T1"), notice_slide("T2", path + "/Notice/T2")]),
        node("Result", [rt([320, 230]), {"type": "LobbyResultInfo", "main": path + "/Result",
                                          "t1": path + "/Result/T1", "t2": path + "/Result/T2"}],
             [result_slide("T1", path + "/Result/T1"), result_slide("T2", path + "/Result/T2")]),
        node("Pictures", [rt([320, 230])], [
            image("Hall", [320, 230], [370, 0], "#8E2A2AFF",
                  [text("T", [300, 80], [0, 20], "比赛大厅", 40, "#FFE08AFF", 4, True),
                   text("S", [300, 40], [0, -50], "天天话费赛 等你来战", 22, "#FFFFFFFF")],
                  active=False),
            image("Weekly", [320, 230], [370, 0], "#2A4A8EFF",
                  [text("T", [300, 80], [0, 20], "周末大奖赛", 40, "#FFE08AFF", 4, True),
                   text("S", [300, 40], [0, -50], "每周六晚 20:00 开赛", 22, "#FFFFFFFF")],
                  active=False)])])

def box_panel(path):
    return node("Box", [rt([320, 110], [0, -65]), {"type": "Image", "color": "#00000055",
                                                   "raycastTarget": False},
                        {"type": "LobbyBoxInfo", "Place": "lobby", "Progress": path + "/Bar/Fill",
                         "ProgressPercent": path + "/Bar/Percent", "Tips": path + "/Tips",
                         "TipsBg": path + "/Tips", "ProgressTips": path + "/Tips/Line1",
                         "tipsInfo": path + "/Tips/Line2", "BoxName": path + "/Name",
                         "FullIcon": path + "/Tips/Full", "Click": path + "/Click",
                         "Anim1": path + "/Click/Anim1", "Anim2": path + "/Click/Anim2"}], [
        node("Click", [rt([90, 90], [-105, 0]), {"type": "Image", "color": "#B07A2EFF"},
                       {"type": "LobbyBoxPress"}], [
            node("Anim1", [rt([90, 90]), {"type": "SkeletonAnimation", "color": "#FFE08A",
                 "clips": [{"name": "bx%dDX%d" % (l, f), "length": 1.0} for l in range(1, 5) for f in (1, 2)]}]),
            node("Anim2", [rt([90, 90]), {"type": "SkeletonAnimation", "color": "#FFB040",
                 "clips": [{"name": "bx%dDX%d" % (l, f), "length": 1.0} for l in range(5, 9) for f in (1, 2)]}],
                 active=False),
            text("Glyph", [90, 90], None, "宝", 48, "#FFFFFFFF", 4, True)]),
        text("Name", [200, 36], [50, 25], "", 24, "#FFE08AFF", 3, True),
        node("Bar", [rt([200, 26], [50, -18]), {"type": "Image", "color": "#00000088",
                                                "raycastTarget": False}], [
            node("Fill", [rt([200, 26]), {"type": "Image", "color": "#E3B22EFF", "imageType": 3,
                                          "fillMethod": 0, "fillAmount": 0, "raycastTarget": False}]),
            text("Percent", [200, 26], None, "0%", 18, "#FFFFFFFF", 4, True)]),
        node("Tips", [rt([300, 162], [0, 140]), {"type": "Image", "color": "#000000DD",
                                                 "raycastTarget": False}], [
            text("Line1", [280, 40], [0, 30], "", 22, "#FFFFFFFF"),
            text("Line2", [280, 60], [0, -25], "", 20, "#FFE08AFF"),
            image("Full", [60, 30], [110, 60], "#D0342CFF", [text("L", [60, 30], None, "已满", 18,
                                                                  "#FFFFFFFF")], active=False)],
             active=False)])

def ad_panel(path):
    return node("Ad", [rt([320, 120], [0, -185]), {"type": "Image", "color": "#00000055",
                                                   "raycastTarget": False},
                       {"type": "LobbyAdPanel", "WordParent": path + "/Words",
                        "Word": path + "/Words/Text", "ImgParent": path + "/Picture",
                        "Words": ["每日登录领取金币", "连胜越多，奖励越多", "猎神场击败对手赢大奖",
                                  "邀请好友一起打麻将", "比赛大厅天天有话费赛"]}], [
        node("Picture", [rt([320, 120]), {"type": "RawImage", "raycastTarget": False}]),
        node("Words", [rt([320, 120])], [text("Text", [300, 100], None, "", 24, "#FFFFFFFF")],
             active=False)])

lobby = node("Lobby", [rt(**FILL), {"type": "UILobby", "Portrait": L + "Top/Portrait",
                                     "TxtDate": L + "Top/Date", "TxtTime": L + "Top/Time",
                                     "TxtLocaltion": L + "Top/Location/Text",
                                     "TxtFestival": L + "Top/Festival",
                                     "LocaltionIcon": L + "Top/Location/Icon",
                                     "ImgBatteryLevel": L + "Top/Battery/Level"}], [
    node("Top", [rt([0, 80], [0, 0], [0, 1], [1, 1], [0.5, 1]),
                 {"type": "Image", "color": "#162238E6", "raycastTarget": False}], [
        image("Portrait", [64, 64], [-600, 0], "#5B7FA6FF", ray=True,
              extra=[{"type": "Button"}, {"type": "UILobbyIcon", "Type": "userinfo"}]),
        node("Level", [rt([210, 56], [-450, 0]),
                       {"type": "LobbyUserLevelInfo", "Level1": L + "Top/Level/Level1",
                        "Level2": L + "Top/Level/Level2"}],
             [level_view("Level1", L + "Top/Level/Level1", True),
              level_view("Level2", L + "Top/Level/Level2", False)]),
        text("Festival", [360, 30], [0, 0], "", 22, "#FFE08AFF"),
        node("Location", [rt([200, 30], [300, 0])], [
            image("Icon", [20, 26], [-90, 0], "#E0402AFF", active=False),
            text("Text", [170, 30], [10, 0], "", 20, "#FFFFFFCC", 3)]),
        node("Battery", [rt([48, 24], [450, 0]), {"type": "Image", "color": "#FFFFFF55",
                                                    "raycastTarget": False}],
             [image("Level", [44, 20], None, "#5BD36AFF",
                    extra=None) | {"components": [rt([44, 20]), {"type": "Image", "color": "#5BD36AFF",
                                   "imageType": 3, "fillMethod": 0, "fillAmount": 1,
                                   "raycastTarget": False}]}]),
        text("Time", [120, 40], [560, 12], "", 32, "#FFFFFFFF", 4, True),
        text("Date", [120, 24], [560, -22], "", 18, "#FFFFFFCC")]),
    game_card("XueZhan", "xzdd", "血战到底", "川麻·换三张 定缺", [-80, 40], "#C8502EFF"),
    game_card("XueLiu", "xlmj", "血流成河", "血流换三张", [210, 40], "#2E7DD1FF"),
    game_card("HongZhong", "dztdh", "红中麻将", "推倒胡 红中赖子", [500, 40], "#27A35AFF"),
    node("Side", [rt([330, 480], [-480, 20]), {"type": "Image", "color": "#00000033",
                                               "raycastTarget": False}], [banners(L + "Side/Banners"), box_panel(L + "Side/Box"), ad_panel(L + "Side/Ad")]),
    node("Bottom", [rt([0, 120], [0, 0], [0, 0], [1, 0], [0.5, 0]),
                    {"type": "Image", "color": "#162238E6", "raycastTarget": False}], [
        icon("Shop", "shop", "商城", [-600, 20], "#E39B2EFF", (72, 72)),
        icon("Bag", "bag", "背包", [-500, 20], "#8E44ADFF", (72, 72)),
        icon("Activity", "activity", "活动", [-400, 20], "#D0342CFF", (72, 72)),
        icon("Task", "challenge", "任务", [-300, 20], "#27A35AFF", (72, 72)),
        icon("Weekly", "weeklycard", "周卡", [-200, 20], "#2E9CA8FF", (72, 72)),
        icon("Mail", "mail", "邮件", [-100, 20], "#3A7BC8FF", (72, 72)),
        icon("Share", "share", "分享", [0, 20], "#E0602AFF", (72, 72)),
        icon("Honor", "honor", "荣誉", [100, 20], "#B07A2EFF", (72, 72)),
        icon("Match", "competition", "比赛", [200, 20], "#C8202AFF", (72, 72)),
        icon("KFile", "KFile", "档案", [300, 20], "#4A78B0FF", (72, 72)),
        icon("Setting", "setting", "设置", [400, 20], "#6A7080FF", (72, 72)),
        node("Quick", [rt([220, 90], [555, 6]), {"type": "Image", "color": "#E3B22EFF"},
                       {"type": "Button"}, {"type": "UILobbyIcon", "Type": "quick"}],
             [label("快速开始", 34)])])])

scene_path = "assets/bundles/scenes/cardlobby/CardLobby.scene"
scene = json.load(open(scene_path, encoding="utf-8"))
canvas = scene["nodes"][0]
canvas["children"] = [c for c in canvas["children"] if c["name"] != "Lobby"]
canvas["children"].insert(1, lobby)
with open(scene_path, "w", encoding="utf-8") as f:
    json.dump(scene, f, ensure_ascii=False, indent=1)
    f.write("\n")

# ---- RoomDetailWindow ---------------------------------------------------------------------
def tab(name, path, caption, x, on):
    return node(name, [rt([220, 60], [x, 0]), {"type": "Image", "color": "#D8C4A0FF"},
                       {"type": "Toggle", "isOn": on, "group": P + "Tabs", "graphic": path + "/Mark"}], [
        image("Mark", [220, 60], None, "#C8873AFF", active=on),
        text("L", [220, 60], None, caption, 26, "#5A3A1EFF", 4, True)])

def prize_slot(name, x):
    return node(name, [rt([320, 110], [x, 150]), {"type": "Image", "color": "#EADBBFFF",
                                                  "raycastTarget": False}], [
        text("info", [180, 40], [-40, 20], "", 24, "#5A3A1EFF", 3),
        image("icon", [80, 80], [100, 0], "#FFFFFFFF") | {"scale": [0.75, 0.75, 1]},
        text("amount", [120, 36], [-40, -25], "", 26, "#B5462AFF", 3, True)], active=False)

rules = {"dztdh": "红中麻将：推倒胡玩法，四张红中为赖子，可代替任意牌；\n只可自摸，不可点炮；胡牌后按番数结算。",
         "xlmj": "血流换三张：开局每人换三张牌并定缺；\n胡牌后不离场，继续摸打直到牌墙摸完。",
         "xzdd": "川麻·血战到底：换三张、定缺；\n一家胡牌后其余玩家继续，直到只剩一家或牌墙摸完。"}
D = P + "Award"
detail = window_root("RoomDetailWindow", {
    "type": "UIRoomDetailWindow", "AwardGrid": D, "GameGrid": P + "Game", "RuleGo": P + "Rules",
    "dztdhGo": P + "Rules/dztdh", "xlmjGo": P + "Rules/xlmj", "xzddGo": P + "Rules/xzdd",
    "ToggleAward": P + "Tabs/Award", "ToggleGame": P + "Tabs/Game", "ToggleRule": P + "Tabs/Rule",
    "TitleText": P + "Title", "CloseBtn": P + "Close"}, [
    node("Dim", [rt(**FILL), {"type": "Image", "color": "#00000099"}]),
    node("Panel", [rt([960, 600]), {"type": "Image", "color": "#F4E9D2FF"}], [
        image("Header", [960, 76], [0, 262], "#C8873AFF"),
        text("Title", [700, 76], [0, 262], "", 32, "#FFFFFFFF", 4, True),
        close_button((-6, -6)),
        node("Tabs", [rt([700, 60], [0, 185]), {"type": "ToggleGroup"}], [
            tab("Award", P + "Tabs/Award", "房间奖励", -230, True),
            tab("Game", P + "Tabs/Game", "猎神规则", 0, False),
            tab("Rule", P + "Tabs/Rule", "玩法规则", 230, False)]),
        node("Award", [rt([900, 420], [0, -80]),
                       {"type": "UIGrid", "CellTemplate": D + "/part2/Row", "Column": 1,
                        "Spacing": [0, 8], "Scroll": D + "/part2/List", "MaskWidth": 860,
                        "MaskHeight": 180}], [
            prize_slot("award0", -220), prize_slot("award1", 220),
            node("part2", [rt([900, 240], [0, -90])], [
                text("Head", [860, 40], [0, 100], "连胜奖励", 26, "#B5462AFF", 4, True),
                node("List", [rt([860, 180], [0, -20]), {"type": "RectMask2D"},
                              {"type": "ScrollRect", "content": D + "/part2/List/Content",
                               "horizontal": False}],
                     [node("Content", [rt([860, 0], [0, 0], [0.5, 1], [0.5, 1], [0.5, 1])])]),
                node("Row", [rt([860, 54]), {"type": "Image", "color": "#EADBBFFF",
                                             "raycastTarget": False},
                             {"type": "UIDetailAwardItem", "Condition": D + "/part2/Row/Condition",
                              "Award": D + "/part2/Row/Award"}], [
                    text("Condition", [300, 54], [-260, 0], "", 26, "#5A3A1EFF", 3),
                    image("icon", [48, 48], [60, 0], "#FFFFFFFF"),
                    text("Award", [200, 54], [190, 0], "", 26, "#B5462AFF", 3, True)],
                     active=False)])]),
        node("Game", [rt([880, 400], [0, -80]), {"type": "RectMask2D"},
                      {"type": "ScrollRect", "content": P + "Game/Content", "horizontal": False},
                      {"type": "UIGrid", "CellTemplate": P + "Game/Row", "Column": 1,
                       "Spacing": [0, 10], "Scroll": P + "Game", "MaskWidth": 880,
                       "MaskHeight": 400}], [
            node("Content", [rt([880, 0], [0, 0], [0.5, 1], [0.5, 1], [0.5, 1])]),
            node("Row", [rt([860, 110]), {"type": "Image", "color": "#EADBBFFF",
                                          "raycastTarget": False},
                         {"type": "UIDetailRuleItem", "Title": P + "Game/Row/Title",
                          "Content": P + "Game/Row/Content"}], [
                text("Title", [820, 36], [0, 30], "", 26, "#B5462AFF", 3, True),
                text("Content", [820, 60], [0, -20], "", 22, "#5A3A1EFF", 3)], active=False)],
             active=False),
        node("Rules", [rt([880, 400], [0, -80])], [
            text(g, [840, 360], [0, 0], rules[g], 26, "#5A3A1EFF", 3, active=False)
            for g in ("dztdh", "xlmj", "xzdd")], active=False)])])
write_window("RoomDetailWindow", detail, ROOM_DEPS)

# ---- RuleWindow (the rules of the three game types) -----------------------------------------
full_rules = {
    "dztdh": ("红中麻将", "【牌型】108张万、条、筒加4张红中，共112张。\n"
              "【赖子】红中为赖子，可代替任意一张牌组成顺子、刻子或将牌。\n"
              "【胡牌】推倒胡，只可自摸，不可点炮；手中有四张红中可直接胡牌。\n"
              "【计分】按番数与底分结算，自摸三家各付；杠牌即时结算。"),
    "xlmj": ("血流换三张", "【开局】每人换出三张同花色的牌，再定缺一门花色。\n"
             "【胡牌】胡牌后不离场，继续摸打，可多次胡牌，直到牌墙摸完。\n"
             "【查叫】流局时未听牌的玩家赔付听牌玩家，花猪赔付其余玩家。\n"
             "【计分】番数累计，封顶以房间规则为准。"),
    "xzdd": ("川麻·血战到底", "【开局】换三张、定缺，手中不得留有缺门的牌才可胡牌。\n"
             "【胡牌】一家胡牌后离场，其余玩家继续，直到只剩一家或牌墙摸完。\n"
             "【杠牌】明杠、暗杠、补杠即时结算，被抢杠胡时杠分退还。\n"
             "【计分】清一色、对对胡、七对等番型累计，自摸加番。")}
R = P + "Tabs/"
def rule_tab(name, caption, y, on):
    return node(name, [rt([220, 76], [0, y]), {"type": "Image", "color": "#D8C4A0FF"},
                       {"type": "Toggle", "isOn": on, "group": P + "Tabs", "graphic": R + name + "/Mark"}], [
        image("Mark", [220, 76], None, "#C8873AFF", active=on),
        text("L", [220, 76], None, caption, 28, "#5A3A1EFF", 4, True)])
def rule_page(game, on):
    caption, body = full_rules[game]
    return node(game, [rt([680, 460], [0, 0])], [
        text("Head", [650, 50], [0, 200], caption, 30, "#B5462AFF", 3, True),
        node("Body", [rt([650, 390], [0, -30]),
                      {"type": "Text", "text": body, "fontSize": 22, "alignment": 0,
                       "color": "#5A3A1EFF", "raycastTarget": False, "wrap": True,
                       "lineSpacing": 1.3}])], active=on)
rule = window_root("RuleWindow", {
    "type": "UIRuleWindow", "Toggle_zdtdh": R + "dztdh", "Toggle_xlmj": R + "xlmj",
    "Toggle_xzdd": R + "xzdd", "dztdhGo": P + "Pages/dztdh", "xlmjGo": P + "Pages/xlmj",
    "xzddGo": P + "Pages/xzdd", "CloseBtn": P + "Close"}, [
    node("Dim", [rt(**FILL), {"type": "Image", "color": "#00000099"}]),
    node("Panel", [rt([1000, 620]), {"type": "Image", "color": "#F4E9D2FF"}], [
        image("Header", [1000, 76], [0, 272], "#C8873AFF"),
        text("Title", [700, 76], [0, 272], "玩法规则", 32, "#FFFFFFFF", 4, True),
        close_button((-6, -6)),
        node("Tabs", [rt([220, 280], [-370, 70]), {"type": "ToggleGroup"}], [
            rule_tab("xzdd", "血战到底", 100, True), rule_tab("xlmj", "血流成河", 10, False),
            rule_tab("dztdh", "红中麻将", -80, False)]),
        node("Pages", [rt([700, 480], [125, -30]), {"type": "Image", "color": "#EADBBFFF",
                                                    "raycastTarget": False}],
             [rule_page("dztdh", False), rule_page("xlmj", False), rule_page("xzdd", True)])])])
write_window("RuleWindow", rule)

# ---- PositionTaskDetailWindow -------------------------------------------------------------
T = "Main/"
def task_title(path):
    return node("Title", [rt([760, 120], [0, 150]), {"type": "Image", "color": "#5A2A1AFF",
                                                     "raycastTarget": False},
                          {"type": "UIPositionTaskTitle", "TitleName": path + "/Name",
                           "TitleCurAmount": path + "/Cur", "TitleTotalAmount": path + "/Total",
                           "TitleAwardAmount": path + "/Award/Amount", "TitleCD": path + "/Normal/CD",
                           "TitleAwardIcon": path + "/Award/Icon", "TitleDouble": path + "/Double",
                           "TitleDouble2": path + "/Double2", "TitleNormal": path + "/Normal",
                           "EffectBoom": path + "/Boom", "EffectFire": path + "/Fire"}], [
        text("Name", [360, 44], [-180, 28], "", 30, "#FFE08AFF", 3, True),
        text("Cur", [90, 40], [120, 28], "", 32, "#FFFFFFFF", 5, True),
        text("Total", [140, 40], [235, 28], "", 26, "#FFFFFFCC", 3),
        node("Award", [rt([240, 48], [-240, -28])], [
            image("Icon", [44, 44], [-90, 0], "#FFFFFFFF"),
            text("Amount", [180, 44], [30, 0], "", 28, "#FFD040FF", 3, True)]),
        node("Normal", [rt([360, 44], [170, -28])], [
            text("L", [200, 40], [-70, 0], "距离翻倍开始", 22, "#FFFFFFCC", 5),
            text("CD", [150, 40], [100, 0], "", 28, "#FFFFFFFF", 3, True)]),
        image("Double", [140, 40], [120, -28], "#D0342CFF",
              [text("L", [140, 40], None, "奖励翻倍中", 22, "#FFFFFFFF", 4, True)], active=False),
        image("Double2", [60, 40], [250, -28], "#FFD040FF",
              [text("L", [60, 40], None, "x2", 26, "#7A1A0AFF", 4, True)], active=False),
        image("Boom", [760, 120], None, "#FFE08A66", active=False),
        image("Fire", [760, 120], None, "#FF6A0022", active=False)])

task_row_path = T + "List/Grid/Row"
task = window_root("PositionTaskDetailWindow", {
    "type": "UIPositionTaskDetailWindow", "TfMain": "Main", "TitleInfo": T + "Title",
    "GridList": T + "List/Grid", "ListPanelGrid": T + "List", "ListPanelEmpty": T + "Empty",
    "EmptyDesc": T + "Empty/Desc", "EmptyAwardAmount": T + "Empty/Amount",
    "EmptyAwardIcon": T + "Empty/Icon", "EmptyDoubleMark": T + "Empty/Double",
    "CloseBtn": T + "Close"}, [
    node("Dim", [rt(**FILL), {"type": "Image", "color": "#00000088"}]),
    node("Main", [rt([820, 560], [0, 375], None, None, [0.5, 1]), {"type": "Image", "color": "#F4E9D2FF"}], [
        task_title(T + "Title"),
        close_button((-6, -6)),
        node("List", [rt([780, 380], [0, -100])], [
            node("Grid", [rt([760, 360], [0, 0]), {"type": "RectMask2D"},
                          {"type": "ScrollRect", "content": T + "List/Grid/Content", "horizontal": False},
                          {"type": "UIGrid", "CellTemplate": task_row_path, "Column": 1,
                           "Spacing": [0, 6], "Scroll": T + "List/Grid", "MaskWidth": 760,
                           "MaskHeight": 360}], [
                node("Content", [rt([760, 0], [0, 0], [0.5, 1], [0.5, 1], [0.5, 1])]),
                node("Row", [rt([740, 52]), {"type": "Image", "color": "#00000000", "raycastTarget": False},
                             {"type": "UIPositionTaskItem", "Name": task_row_path + "/Name",
                              "Time": task_row_path + "/Time", "AwardAmount": task_row_path + "/Amount",
                              "AwardIcon": task_row_path + "/Icon", "ItemBg": task_row_path + "/Bg",
                              "MyBg": task_row_path + "/Mine", "DoubleMark": task_row_path + "/Double"}], [
                    image("Bg", [740, 52], None, "#FFFFFFFF", sliced=True),
                    image("Mine", [750, 58], None, "#FFEAA255", active=False),
                    text("Time", [140, 48], [-290, 0], "", 22, "#FFFFFFCC", 3),
                    text("Name", [260, 48], [-80, 0], "", 24, "#FFFFFFFF", 3, rich=True),
                    image("Icon", [40, 40], [150, 0], "#FFFFFFFF"),
                    text("Amount", [140, 48], [240, 0], "", 24, "#FFD040FF", 3, True, rich=True),
                    image("Double", [56, 30], [330, 0], "#D0342CFF",
                          [text("L", [56, 30], None, "翻倍", 18, "#FFFFFFFF")], active=False)],
                     active=False)])]),
        node("Empty", [rt([780, 380], [0, -100])], [
            image("Icon", [120, 120], [0, 90], "#FFFFFFFF"),
            text("Amount", [300, 44], [0, 0], "", 32, "#B5462AFF", 4, True),
            image("Double", [80, 36], [110, 90], "#D0342CFF",
                  [text("L", [80, 36], None, "翻倍", 22, "#FFFFFFFF")], active=False),
            text("Desc", [700, 100], [0, -90], "", 24, "#5A3A1EFF")], active=False)])],
    window_extra={"ShowFromScale": [1, 1, 1], "HideToScale": [1, 1, 1]}, container="")
write_window("PositionTaskDetailWindow", task, ("atlas/common", "atlas/itematlas",
                                               "atlas/positiontaskatlas"))
