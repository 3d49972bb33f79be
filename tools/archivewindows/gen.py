#!/usr/bin/env python3
"""Writes the player archive and referral window templates under assets/bundles/window/ (run
from the repository root): the archive, its help windows, the cup pinning window and the
referral window.

The templates are plain JSON; this script only keeps their many rectangles consistent."""
import os, sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from windowlayout import rt, node, FILL, image, item_cell, write  # noqa: E402

BROWN = "#5A3A1EFF"
SOFT = "#8B6B4AFF"

def text(name, size, pos, value="", font=24, color=BROWN, align=4, bold=False, active=True):
    t = {"type": "Text", "text": value, "fontSize": font, "alignment": align, "color": color,
         "raycastTarget": False, "richText": True}
    if bold: t["bold"] = True
    return node(name, [rt(size, pos), t], active=active)

def button(name, size, pos, caption, color="#E39B2EFF", font=26, children=None, active=True):
    kids = [text("Label", size, None, caption, font, "#FFFFFFFF", 4, True)] if caption else []
    return node(name, [rt(size, pos), {"type": "Image", "color": color}, {"type": "Button"}],
                kids + (children or []), active)

def help_button(name, pos, size=40):
    return node(name, [rt([size, size], pos), {"type": "Image", "color": "#2E7DD1FF"}, {"type": "Button"}],
                [text("Q", [size, size], None, "?", int(size * 0.65), "#FFFFFFFF", 4, True)])

def close_button():
    return node("Close", [rt([60, 60], [-8, -6], [1, 1], [1, 1], [1, 1]),
                          {"type": "Image", "color": "#8B4513FF"}, {"type": "Button"}],
                [text("X", [60, 60], None, "×", 42, "#FFFFFFFF")])

def vgrid(name, path, cell, size, pos, spacing=6, empty=None):
    g = {"type": "UIGrid", "CellTemplate": cell, "Column": 1, "Spacing": [0, spacing],
         "Scroll": path, "MaskWidth": size[0], "MaskHeight": size[1]}
    if empty: g["EmptyMark"] = empty
    return node(name, [rt(size, pos), {"type": "RectMask2D"}, {"type": "Image", "color": "#00000000"},
                       {"type": "ScrollRect", "content": path + "/Content", "horizontal": False}, g],
                [node("Content", [rt([size[0], 0], [0, 0], [0.5, 1], [0.5, 1], [0.5, 1])])])

def window_root(name, script, panel):
    w = {"type": "UIWindow", "Container": "Panel", "ShowFromScale": [0.9, 0.9, 1],
         "HideToScale": [0.95, 0.95, 1], "Duration": 0.2, "Monopolize": True}
    dim = node("Dim", [rt(**FILL), {"type": "Image", "color": "#000000B0", "raycastTarget": True}])
    return {"name": name, "components": [rt(**FILL), {"type": "CanvasGroup"}, w, script],
            "children": [dim, panel]}

def framed(name, size, title, script, children):
    w, h = size
    panel = node("Panel", [rt(size, [0, 0]), {"type": "Image", "color": "#F4E6CCFF", "raycastTarget": True}], [
        image("Header", [w, 72], [0, h / 2 - 36], "#8B4A22FF"),
        text("Title", [w - 200, 72], [0, h / 2 - 36], title, 34, "#FFF2D8FF", 4, True)] +
        children + [close_button()])
    return window_root(name, script, panel)

def write_window(name, tpl, deps=("atlas/common", "atlas/itematlas", "atlas/kfileatlas")):
    write(name, tpl, deps)

def tab(name, group, pos, caption, on, width=200):
    return node(name, [rt([width, 60], pos), {"type": "Image", "color": "#00000000"},
                       {"type": "Toggle", "isOn": on, "group": group, "graphic": group + "/" + name + "/On"}], [
        image("Off", [width, 60], None, "#C9AE84FF"),
        image("On", [width, 60], None, "#E39B2EFF", active=on),
        text("L", [width, 60], None, caption, 26, "#FFFFFFFF", 4, True)])

P = "Panel/"

# ---- KFileWindow ------------------------------------------------------------------------------
L = P + "Luck/"
R = P + "Prizes/"
M = P + "Matches/"
POP = P + "Pop/"

def slot(i, x):
    path = M + "Slot%d" % i
    return node("Slot%d" % i, [rt([272, 96], [x, 78]),
                               {"type": "UIMatchResultItem", "EmptyInfo": path + "/Empty",
                                "InfoContainer": path + "/Info", "RankIcon": path + "/Info/RankIcon",
                                "LevelIcon": path + "/Info/Level", "RankText": path + "/Info/RankIcon/Rank",
                                "GameName": path + "/Info/Name", "Time": path + "/Info/Time",
                                "PlayerCount": path + "/Info/Players/Count"}], [
        image("Bg", [272, 96], [0, 0], "#FFF6E6FF"),
        node("Empty", [rt([272, 96], [0, 0])], [text("T", [272, 96], None, "暂无置顶奖杯", 22, "#B09A80FF")]),
        node("Info", [rt([272, 96], [0, 0])], [
            image("RankIcon", [64, 64], [-96, 0], "#FFFFFFFF", [
                text("Rank", [64, 64], None, "", 28, "#8B4A22FF", 4, True)]),
            image("Level", [36, 36], [118, 28], "#FFFFFFFF"),
            text("Name", [180, 34], [32, 24], "", 22, BROWN, 3, True),
            text("Time", [180, 28], [32, -6], "", 18, SOFT, 3),
            node("Players", [rt([180, 28], [32, -32])], [
                text("L", [90, 28], [-45, 0], "参赛人数", 18, SOFT, 3),
                text("Count", [90, 28], [45, 0], "", 18, "#E66D15FF", 3, True)])])])

def count_cell(row, i, y):
    path = M + "%s%d" % (row, i)
    x = -290 + i * 84
    return node("%s%d" % (row, i), [rt([76, 52], [x, y]),
                                    {"type": "UIKFileMatchResultItem", "BG": path,
                                     "NumBG": path + "/Badge", "Num": path + "/Badge/Num"}], [
        image("Bg", [76, 52], [0, 0], "#E8D6B4FF"),
        text("Level", [76, 52], [0, 0], "ABCDEFGH"[i], 22, "#C9AE84FF", 4, True),
        image("Badge", [44, 28], [22, 16], "#D9442BFF", [
            text("Num", [44, 28], None, "0", 18, "#FFFFFFFF", 4, True)])])
    # The cell's own image is its background: "closeIcon" replaces it for a count of 0.

def count_row(row, caption, y):
    return [text(row + "Label", [100, 52], [-390, y], caption, 22, "#8B4A22FF", 4, True)] + \
           [count_cell(row, i, y) for i in range(8)]

def fix_count_bg(cells):
    # The background the script swaps is the cell node's own image.
    for c in cells:
        if c["components"][-1].get("type") == "UIKFileMatchResultItem":
            c["components"].insert(1, {"type": "Image", "color": "#E8D6B4FF", "raycastTarget": False})
            c["children"] = c["children"][1:]
    return cells

def entity(i):
    path = R + "Entity%d" % i
    x = 110 + (i % 4) * 92
    y = 28 - (i // 4) * 82
    return node("Entity%d" % i, [rt([76, 76], [x, y]), {"type": "Image", "color": "#E8D6B4FF", "raycastTarget": True},
                                 {"type": "Button"},
                                 {"type": "UIEntityItem", "Icon": path + "/Icon", "Corner": path + "/Corner",
                                  "Atlas": "KFileAtlas"}], [
        image("Icon", [66, 66], [0, 0], "#FFFFFFFF"),
        image("Corner", [24, 24], [26, 26], "#D9442BFF")], active=False)

def card(i):
    path = R + "Card%d" % i
    c = item_cell("Card%d" % i, path, size=(96, 130), fmt="x{0}", icon=70, pos=[-380 + i * 104, -8])
    return c

kfile_script = {
    "type": "UIKFileWindow", "Avatar": P + "Avatar", "Name": P + "Name", "UID": P + "UID",
    "Time": P + "Time", "SpokesManIcon": P + "Spokesperson/Icon", "Date": P + "Honour/Date",
    "Number": P + "Honour/Number/Value", "LevelName": P + "Honour/LevelName",
    "Count": P + "Honour/Count/Value", "Info": P + "Soup", "PopWindow": P + "Pop",
    "LuckCardInfo": P + "Luck", "KResultInfo": P + "Prizes", "MatchInfo": P + "Matches",
    "SpokespersonButton": P + "Spokesperson", "MoreButton": M + "More", "ShareButton": P + "Share",
    "HelpButton": P + "Help", "LevelNameHelpButton": P + "Honour/Help",
    "ClosePopButton": POP + "Close", "CloseButton": P + "Close"}

matches_script = {"type": "UIKFileMatchInfo", "MoreButton": M + "More", "NewIcon": M + "More/New"}
for i in range(3): matches_script["Item%d" % i] = M + "Slot%d" % i
for i in range(8):
    matches_script["ChampionMatch%d" % i] = M + "Champion%d" % i
    matches_script["FinalsMatch%d" % i] = M + "Finals%d" % i
    matches_script["RewardMatch%d" % i] = M + "Reward%d" % i
prizes_script = {"type": "UIKResultInfo"}
for i in range(4): prizes_script["CardItem%d" % i] = R + "Card%d" % i
for i in range(8): prizes_script["Item%d" % i] = R + "Entity%d" % i

kfile = framed("KFileWindow", [1290, 724], "个人档案", kfile_script, [
    help_button("Help", [-600, 326], 48),
    # Who the player is and the honour level.
    image("AvatarBack", [116, 116], [-560, 222], "#C9AE84FF"),
    image("Avatar", [108, 108], [-560, 222], "#E8D6B4FF"),
    text("Name", [250, 40], [-370, 250], "", 24, BROWN, 3, True),
    text("UID", [250, 32], [-370, 210], "", 22, SOFT, 3),
    text("Time", [340, 30], [-470, 150], "", 20, SOFT, 3),
    node("Honour", [rt([350, 250], [-460, 0]), {"type": "Image", "color": "#6B3A1EFF"}], [
        text("Caption", [330, 34], [0, 100], "荣誉等级", 22, "#FFE08AFF", 4),
        text("LevelName", [280, 50], [-10, 58], "", 34, "#FFFFFFFF", 4, True),
        help_button("Help", [150, 58], 36),
        text("Date", [330, 30], [0, 18], "", 20, "#F0D8B0FF", 4),
        node("Number", [rt([330, 40], [0, -30])], [
            text("L", [150, 40], [-80, 0], "荣誉编号", 22, "#F0D8B0FF", 5),
            text("Value", [150, 40], [80, 0], "", 26, "#FFE08AFF", 3, True)]),
        node("Count", [rt([330, 40], [0, -78])], [
            text("L", [150, 40], [-80, 0], "同级人数", 22, "#F0D8B0FF", 5),
            text("Value", [150, 40], [80, 0], "", 26, "#FFE08AFF", 3, True)])]),
    node("Soup", [rt([350, 48], [-460, -160]), {"type": "Image", "color": "#FFF6E6FF"}, {"type": "RectMask2D"},
                  {"type": "UILoopText", "MessageText": P + "Soup/Text", "Container": P + "Soup"}], [
        text("Text", [600, 48], [0, 0], "", 22, "#B5462AFF", 3)]),
    node("Spokesperson", [rt([170, 96], [-545, -270]), {"type": "Image", "color": "#D9442BFF"}, {"type": "Button"}], [
        node("Icon", [rt([56, 56], [-46, 0]), {"type": "Image", "color": "#FFD24AFF", "raycastTarget": False},
                      {"type": "UIWiggle", "Angle": 12, "Duration": 0.15}], [
            text("F", [56, 56], None, "福", 30, "#D9442BFF", 4, True)]),
        text("Label", [100, 96], [30, 0], "福卡\n代言", 24, "#FFFFFFFF", 4, True)]),
    button("Share", [150, 80], [-370, -270], "分享", "#3A7BC8FF", 28),
    # The luck-card panel.
    node("Luck", [rt([880, 104], [180, 238]), {"type": "Image", "color": "#6B3A1EFF"},
                  {"type": "UILuckCardInfo", "LevelName": L + "LevelName", "RankText": L + "Rank",
                   "LastMonthGet": L + "Last/Value", "Get": L + "This/Value", "HelpButton": L + "Help"}], [
        text("Caption", [120, 40], [-370, 24], "福卡称号", 22, "#F0D8B0FF", 4),
        text("LevelName", [160, 44], [-370, -18], "", 28, "#FFE08AFF", 4, True),
        help_button("Help", [-268, -18], 34),
        text("Rank", [250, 44], [-100, 0], "", 24, "#FFFFFFFF", 4),
        node("Last", [rt([200, 90], [120, 0])], [
            text("L", [200, 36], [0, 22], "上月获得福卡", 20, "#F0D8B0FF", 4),
            text("Value", [200, 44], [0, -16], "0", 28, "#FFB24AFF", 4, True)]),
        node("This", [rt([200, 90], [330, 0])], [
            text("L", [200, 36], [0, 22], "本月获得福卡", 20, "#F0D8B0FF", 4),
            text("Value", [200, 44], [0, -16], "0", 28, "#FFB24AFF", 4, True)])]),
    # The prize panel: card prizes left, goods prizes right.
    node("Prizes", [rt([880, 196], [180, 80]), {"type": "Image", "color": "#FFF6E6FF"}, prizes_script],
         [text("CardsCaption", [420, 30], [-220, 80], "卡券奖品", 20, SOFT, 4),
          text("GoodsCaption", [400, 28], [248, 82], "实物奖品", 20, SOFT, 4)] +
         [card(i) for i in range(4)] + [entity(i) for i in range(8)]),
    # The competition panel.
    node("Matches", [rt([880, 330], [180, -196]), {"type": "Image", "color": "#FFF6E6FF"}, matches_script],
         [text("Caption", [200, 28], [-330, 148], "我的奖杯", 20, SOFT, 4),
          button("More", [100, 34], [375, 146], "更多", "#3A7BC8FF", 22, [
              image("New", [20, 20], [50, 16], "#D9442BFF", active=False)])] +
         [slot(i, -290 + i * 290) for i in range(3)] +
         fix_count_bg(count_row("Champion", "冠军", -6) + count_row("Finals", "决赛", -68) +
                      count_row("Reward", "获奖", -130))),
    # The goods-prize pop-up, over the panels.
    node("Pop", [rt([420, 300], [180, 0]), {"type": "Image", "color": "#3A2418F0", "raycastTarget": True},
                 {"type": "UIEntityWindow", "Icon": POP + "Icon", "Name": POP + "Name", "Date": POP + "Date",
                  "Atlas": "KFileAtlas"}], [
        image("Icon", [120, 120], [0, 50], "#FFFFFFFF"),
        text("Name", [380, 40], [0, -36], "", 28, "#FFE08AFF", 4, True),
        text("Date", [380, 34], [0, -76], "", 22, "#F0D8B0FF", 4),
        node("Close", [rt([48, 48], [-6, -6], [1, 1], [1, 1], [1, 1]), {"type": "Image", "color": "#8B4513FF"},
                       {"type": "Button"}], [text("X", [48, 48], None, "×", 34, "#FFFFFFFF")])], active=False),
])
write_window("KFileWindow", kfile)

# ---- KFileLevelHelpWindow ---------------------------------------------------------------------
LH = P + "List/Row"
lvl = framed("KFileLevelHelpWindow", [720, 520], "荣誉等级", {
    "type": "UIKFileLevelHelpWindow", "Info": P + "Info", "List": P + "List", "CloseButton": P + "Close"}, [
    text("Info", [660, 50], [0, 170], "", 26, BROWN, 4),
    vgrid("List", P + "List", LH, [660, 320], [0, -50], 6, empty=P + "List/Empty")])
lvl["children"][1]["children"][3]["children"] += [
    node("Row", [rt([660, 56]), {"type": "Image", "color": "#FFF6E6FF"},
                 {"type": "UIHonourHistoryItem", "LevelName": LH + "/Name", "Time": LH + "/Time"}], [
        text("Name", [300, 56], [-150, 0], "", 24, BROWN, 3, True),
        text("Time", [300, 56], [150, 0], "", 22, SOFT, 5)], active=False),
    text("Empty", [500, 60], [0, 0], "暂无记录", 26, "#B09A80FF", active=False)]
write_window("KFileLevelHelpWindow", lvl)

# ---- KFileHelpWindow --------------------------------------------------------------------------
write_window("KFileHelpWindow", framed("KFileHelpWindow", [760, 520], "档案说明", {
    "type": "UIKFileHelpWindow", "CloseButton": P + "Close"}, [
    image("Paper", [700, 400], [0, -36], "#FFF6E6FF"),
    text("Rule", [660, 380], [0, -36],
         "1. 个人档案记录您的荣誉等级、福卡、奖品与比赛成绩。\n"
         "2. 福卡可通过比赛、活动及福卡代言获得，每月按获得数量排名并授予称号。\n"
         "3. 在“更多”中可以选择三项比赛成绩置顶展示。\n"
         "4. 邀请好友成为您的推荐玩家，好友完成任务后您可领取福卡奖励。", 24, BROWN, 0)]))

# ---- LuckCardLevelHelpWindow ------------------------------------------------------------------
write_window("LuckCardLevelHelpWindow", framed("LuckCardLevelHelpWindow", [640, 400], "福卡称号", {
    "type": "UILuckCardLevelHelpWindow", "CurrentLevelName": P + "Current/Value", "Info": P + "Info",
    "CloseButton": P + "Close"}, [
    node("Current", [rt([560, 60], [0, 70])], [
        text("L", [200, 60], [-150, 0], "当前称号：", 26, SOFT, 5),
        text("Value", [300, 60], [100, 0], "", 32, "#B5462AFF", 3, True)]),
    text("Info", [560, 60], [0, -10], "", 26, BROWN, 4),
    text("Note", [560, 80], [0, -100], "称号按每月累计获得的福卡数量评定，每月初重新计算。", 22, SOFT, 4)]))

# ---- SpokespersonWiindow ----------------------------------------------------------------------
SP = P + "List/Row"
BP = P + "Boost/Row"
LC = P + "Claim/"
TG = P + "Tabs"

def task_cell(path, name="Task", pos=None, active=True):
    return node(name, [rt([330, 84], pos), {"type": "Image", "color": "#F4E6CCFF"},
                       {"type": "UIKfileTaskItem", "TaskDesc": path + "/Desc", "Icon": path + "/Icon",
                        "AwardAmount": path + "/Amount", "AwardIcon": path + "/Award", "Atlas": "ItemAtlas"}], [
        image("Icon", [48, 48], [-134, 0], "#FFFFFFFF"),
        text("Desc", [170, 80], [-20, 0], "", 20, BROWN, 3),
        image("Award", [40, 40], [92, 0], "#FFFFFFFF"),
        text("Amount", [60, 40], [140, 0], "", 22, BROWN, 3, True)], active)

referred_row = node("Row", [rt([820, 96]), {"type": "Image", "color": "#FFF6E6FF"},
                            {"type": "UISubPlayerTaskItem", "Avatar": SP + "/Avatar", "Nickname": SP + "/Name",
                             "UID": SP + "/UID", "LuckCardNum": SP + "/Luck/Num",
                             "SingleTaskContainer": SP + "/Single", "SingleTask": SP + "/Single/Task",
                             "TaskListContainer": SP + "/Tasks", "TaskList": SP + "/Tasks/Grid",
                             "NewIcon": SP + "/New"}], [
    image("Avatar", [72, 72], [-360, 0], "#C9AE84FF"),
    image("New", [40, 24], [-384, 34], "#D9442BFF", [text("T", [40, 24], None, "新", 18, "#FFFFFFFF", 4, True)]),
    text("Name", [236, 36], [-190, 16], "", 22, BROWN, 3, True),
    text("UID", [236, 30], [-190, -20], "", 20, SOFT, 3),
    node("Luck", [rt([120, 80], [-10, 0])], [
        text("L", [120, 30], [0, 18], "贡献福卡", 18, SOFT, 4),
        text("Num", [120, 36], [0, -14], "", 26, "#E66D15FF", 4, True)]),
    node("Single", [rt([330, 84], [220, 0])], [task_cell(SP + "/Single/Task")]),
    node("Tasks", [rt([330, 90], [220, 0])], [
        vgrid("Grid", SP + "/Tasks/Grid", SP + "/Tasks/Cell", [330, 90], [0, 0], 2),
        task_cell(SP + "/Tasks/Cell", "Cell", active=False)], active=False)], active=False)

boost_row = node("Row", [rt([820, 80]), {"type": "Image", "color": "#FFF6E6FF"},
                         {"type": "UIBoostAwardItem", "Avatar": BP + "/Avatar", "Nickname": BP + "/Name",
                          "UID": BP + "/UID", "Date": BP + "/Date", "LuckCardNum": BP + "/Luck/Num",
                          "ExperienceNum": BP + "/Exp/Num", "ExperienceContainer": BP + "/Exp"}], [
    image("Avatar", [64, 64], [-364, 0], "#C9AE84FF"),
    text("Name", [236, 34], [-196, 14], "", 22, BROWN, 3, True),
    text("UID", [236, 28], [-196, -18], "", 20, SOFT, 3),
    text("Date", [220, 34], [20, 0], "", 20, SOFT, 4),
    node("Luck", [rt([150, 70], [200, 0])], [
        text("L", [150, 28], [0, 16], "福卡", 18, SOFT, 4),
        text("Num", [150, 34], [0, -14], "", 24, "#E66D15FF", 4, True)]),
    node("Exp", [rt([150, 70], [340, 0])], [
        text("L", [150, 28], [0, 16], "经验", 18, SOFT, 4),
        text("Num", [150, 34], [0, -14], "", 24, "#3A7BC8FF", 4, True)])], active=False)

spokes = framed("SpokespersonWiindow", [1000, 680], "福卡代言", {
    "type": "UISpokespersonWiindow", "Today": TG + "/Today", "CanGet": TG + "/CanGet",
    "HelpInfo": TG + "/HelpInfo", "LuckCardInfo": P + "Claim", "CanGetInfo": LC + "Limit",
    "ItemList": P + "List", "BoostItemList": P + "Boost", "LuckCardCanGetNum": LC + "Num",
    "HistoryLuckCardNum": P + "Stats/History/Num", "SubPlayersCount": P + "Stats/Players/Num",
    "NewPlayerIcon": P + "Stats/Players/New", "NewPlayerCount": P + "Stats/Players/New/Num",
    "GetButton": LC + "Get", "ShareButton": P + "Share", "LuckCardIcon": LC + "Card",
    "LuckCardAni": LC + "CardAni", "NewPlayerButton": P + "Stats/Players", "HelpButton": P + "Help",
    "CloseButton": P + "Close"}, [
    help_button("Help", [-460, 304], 46),
    node("Stats", [rt([920, 90], [0, 220])], [
        node("History", [rt([300, 90], [-250, 0]), {"type": "Image", "color": "#FFF6E6FF"}], [
            text("L", [300, 34], [0, 22], "累计获得福卡", 22, SOFT, 4),
            text("Num", [300, 44], [0, -16], "0", 32, "#E66D15FF", 4, True)]),
        node("Players", [rt([300, 90], [90, 0]), {"type": "Image", "color": "#FFF6E6FF", "raycastTarget": True},
                         {"type": "Button"}], [
            text("L", [300, 34], [0, 22], "推荐玩家 >", 22, SOFT, 4),
            text("Num", [300, 44], [0, -16], "0", 32, "#E66D15FF", 4, True),
            image("New", [70, 30], [120, 30], "#D9442BFF", [
                text("Num", [70, 30], None, "", 20, "#FFFFFFFF", 4, True)], active=False)])]),
    node("Tabs", [rt([660, 60], [-130, 135]), {"type": "ToggleGroup"}], [
        tab("Today", TG, [-220, 0], "今日推荐", True),
        tab("CanGet", TG, [0, 0], "昨日推荐", False),
        tab("HelpInfo", TG, [220, 0], "助力玩家", False)]),
    vgrid("List", P + "List", SP, [820, 340], [-50, -100], 6, empty=P + "List/Empty"),
    vgrid("Boost", P + "Boost", BP, [820, 340], [-50, -100], 6, empty=P + "Boost/Empty"),
    node("Claim", [rt([130, 340], [430, -100]), {"type": "Image", "color": "#FFF6E6FF"}], [
        text("L", [130, 30], [0, 140], "可领取", 20, SOFT, 4),
        image("Card", [90, 110], [0, 60], "#D05A8AFF", [text("T", [90, 110], None, "福卡", 26, "#FFFFFFFF", 4, True)]),
        node("CardAni", [rt([90, 110], [0, 60]), {"type": "Image", "color": "#FF7AAAFF"},
                         {"type": "UIWiggle", "Angle": 8, "Duration": 0.3}], [
            text("T", [90, 110], None, "福卡", 26, "#FFFFFFFF", 4, True)], active=False),
        text("Num", [130, 40], [0, -20], "0", 30, "#E66D15FF", 4, True),
        text("Limit", [130, 60], [0, -70], "", 16, BROWN, 4),
        node("Get", [rt([116, 52], [0, -135]), {"type": "Image", "color": "#D9442BFF"}, {"type": "Button"}], [
            text("L", [116, 52], None, "领取", 24, "#FFFFFFFF", 4, True)], active=False)], active=False),
    node("Share", [rt([200, 64], [380, 135]), {"type": "Image", "color": "#3A7BC8FF"}, {"type": "Button"}], [
        text("L", [200, 64], None, "分享邀请", 26, "#FFFFFFFF", 4, True)])])
pn = spokes["children"][1]["children"]
for child in pn:
    if child["name"] == "List":
        child["children"] += [referred_row, text("Empty", [600, 60], [0, 0], "暂无推荐玩家，快去分享邀请吧", 24, "#B09A80FF", active=False)]
    if child["name"] == "Boost":
        child["active"] = False
        child["children"] += [boost_row, text("Empty", [600, 60], [0, 0], "暂无助力玩家", 24, "#B09A80FF", active=False)]
write_window("SpokespersonWiindow", spokes, ("atlas/common", "atlas/itematlas"))

# ---- SetCupWindow -----------------------------------------------------------------------------
def cup_cell(path, name, size, pos=None, active=True):
    w, h = size
    return node(name, [rt(list(size), pos), {"type": "Image", "color": "#00000000", "raycastTarget": True},
                       {"type": "UIMatchResultInfoItem", "Container": path + "/Container",
                        "RankIcon": path + "/Container/RankIcon", "LevelIcon": path + "/Container/Level",
                        "Rank": path + "/Container/Rank", "Date": path + "/Container/Date",
                        "MatchName": path + "/Container/Name", "PlayerCount": path + "/Container/Players/Count",
                        "TopButton": path + "/Container/Top"}], [
        node("Container", [rt(list(size), [0, 0])], [
            image("Bg", list(size), [0, 0], "#FFF6E6FF"),
            image("RankIcon", [56, 56], [-w / 2 + 44, 0], "#FFFFFFFF"),
            text("Rank", [56, 56], [-w / 2 + 44, 0], "", 28, "#8B4A22FF", 4, True),
            text("Name", [360, 34], [-w / 2 + 260, 16], "", 22, BROWN, 3, True),
            image("Level", [60, 28], [-w / 2 + 510, 16], "#FFFFFFFF"),
            text("Date", [240, 28], [-w / 2 + 200, -18], "", 18, SOFT, 3),
            node("Players", [rt([200, 28], [-w / 2 + 440, -18])], [
                text("L", [90, 28], [-55, 0], "参赛人数", 18, SOFT, 3),
                text("Count", [90, 28], [45, 0], "", 18, "#E66D15FF", 3, True)]),
            node("Top", [rt([110, 48], [w / 2 - 66, 0]), {"type": "Image", "color": "#FFFFFFFF", "raycastTarget": True},
                         {"type": "Button"}])])], active)

CH = P + "History/Row"
cup_script = {"type": "UISetCupWindow", "MatchList": P + "History", "CloseButton": P + "Close"}
for i in range(3): cup_script["Cup%d" % i] = P + "Cups/Cup%d" % i
cups = framed("SetCupWindow", [960, 660], "奖杯置顶", cup_script, [
    text("PinnedCaption", [400, 28], [-250, 244], "置顶奖杯（最多三个）", 22, SOFT, 3),
    node("Cups", [rt([900, 252], [0, 100])], [
        image("Back", [916, 252], [0, 0], "#E8D6B4FF")] +
        [cup_cell(P + "Cups/Cup%d" % i, "Cup%d" % i, [900, 78], [0, 82 - i * 82]) for i in range(3)]),
    text("HistoryCaption", [400, 30], [-250, -45], "历史成绩", 22, SOFT, 3),
    vgrid("History", P + "History", CH, [900, 250], [0, -198], 6, empty=P + "History/Empty")])
for child in cups["children"][1]["children"]:
    if child["name"] == "History":
        child["children"] += [cup_cell(CH, "Row", [900, 78], active=False),
                              text("Empty", [600, 60], [0, 0], "暂无更多比赛成绩", 24, "#B09A80FF", active=False)]
write_window("SetCupWindow", cups, ("atlas/common", "atlas/newmatchatlas"))

print("written")
