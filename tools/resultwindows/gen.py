#!/usr/bin/env python3
"""Writes the round-result window templates under assets/bundles/window/ (run from the
repository root): the gold, hunt and competition result windows, the waiting, score details,
bonus, quit and top-up windows, and the next-game button of the XueZhan gold result window.

The templates are plain JSON; this script only keeps their many rectangles consistent."""
import json, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from windowlayout import rt, node, FILL, image, text as layout_text, write as layout_write  # noqa: E402

def text(name, size, pos, value="", font=26, color="#FFFFFFFF", *rest, **options):
    """The shared text, white unless told."""
    return layout_text(name, size, pos, value, font, color, *rest, **options)

def button(name, size, pos, caption, color="#E39B2EFF", font=26, active=True, children=None):
    kids = []
    if caption:
        kids.append(node("Label", [rt(**FILL), {"type": "Text", "text": caption, "fontSize": font,
                                                "alignment": 4, "color": "#FFFFFFFF", "bold": True,
                                                "raycastTarget": False}]))
    return node(name, [rt(size, pos), {"type": "Image", "color": color}, {"type": "Button"}],
                kids + (children or []), active)

def anim(name, size, pos, clips, active=True):
    """A skeletal animation whose clips pop captions: [(clip, caption, seconds)]."""
    return node(name, [rt(size, pos), {"type": "SkeletonAnimation",
                "clips": [{"name": c, "length": l} for c, _, l in clips],
                "captions": [{"clip": c, "text": t, "fontSize": 40} for c, t, _ in clips if t]}],
                active=active)

def write(name, tpl):
    """The result windows' folders hold no bundle.deps."""
    layout_write(name, tpl, None)

def root(name, script, children, monopolize=False):
    w = {"type": "UIWindow", "Container": "Panel", "Duration": 0.2}
    if monopolize: w["Monopolize"] = True
    return {"name": name, "components": [rt(**FILL), {"type": "CanvasGroup"}, w, script],
            "children": [node("Panel", [rt(**FILL)], children)]}

P = "Panel/"
# Seat slots around the table: viewer at the bottom, then right, top and left.
SEATS = [(0, -312), (505, 0), (0, 306), (-505, 0)]

def slot(i, extra_children, path):
    return node("Seat%d" % i, [rt([300, 60], list(SEATS[i])), {"type": "Image", "color": "#00000000",
                                                               "raycastTarget": False}], [
        node("BG", [rt([240, 60], [0, 0]), {"type": "Image", "color": "#FFFFFFFF",
                                            "raycastTarget": False, "imageType": 1},
                    {"type": "CanvasGroup"}], [
            text("Score", [200, 56], [0, 0], "", 36, "#FFE08AFF", 4, True)] + extra_children)])

AVATAR = "TableAtlas/DefaultAvatar"

def award_row(label, items=None):
    kids = [text("Label", [140, 36], [-225, 45], label, 22, "#C8D4E8FF", 3),
            node("gameAward", [rt([240, 80], [150, -15]), {"type": "HorizontalLayoutGroup",
                                                          "spacing": 12, "childAlignment": 4}]),
            node("masterScore", [rt([180, 70], [150, -15])], [
                image("Icon", [56, 56], [-55, 0], "#FFFFFFFF", sprite="ItemAtlas/exp"),
                text("amount", [110, 50], [30, 0], "", 28, "#FFE08AFF", 3, True)], active=False)]
    if items: kids += items
    return node("gameAwardBG", [rt([600, 140], [0, 25], None, None, [0.5, 1]),
                                {"type": "Image", "color": "#00000055", "raycastTarget": False}], kids)

def head(level_key="LevelName"):
    return [image("AvatarBG", [108, 108], [-250, 185], "#FFFFFF33"),
            image("Avatar", [100, 100], [-250, 185], "#FFFFFFFF", sprite=AVATAR),
            text("Name", [260, 40], [-60, 210], "", 28, "#FFFFFFFF", 3, True),
            text(level_key, [260, 34], [-60, 168], "", 24, "#C8D4E8FF", 3),
            text("TimeRemain", [120, 30], [120, 118], "", 24, "#FFE08AFF", 4, True)]

def waiting_panel(path, buttons, rescue=True):
    """The gold windows' waiting panel (also their button panel)."""
    return node("Waiting", [rt([660, 520], [0, 0]), {"type": "Image", "color": "#1A2233EE",
                                                    "raycastTarget": True}], head() + [
        image("CoinIcon", [36, 36], [-300, 118], "#FFFFFFFF", sprite="CommonAtlas/icon_gold"),
        text("Score", [200, 40], [-180, 118], "", 30, "#FFE08AFF", 3, True),
        image("BoxIcon", [110, 110], [250, 190], "#FFFFFFFF"),
        text("deltaScore", [220, 70], [210, 60], "", 52, "#FFFFFFFF", 5, True,
             [{"type": "UIGradient"}]),
        image("winStreakBG", [170, 44], [-230, 60], "#00000066", [
            text("winStreakText", [170, 44], [0, 0], "", 26, "#FFE08AFF", 4, True)]),
        node("starsContainer", [rt([240, 44], [-20, 60]), {"type": "HorizontalLayoutGroup",
                                                           "spacing": 6, "childAlignment": 4}],
             [image("Star%d" % k, [40, 40], None, "#FFFFFFFF") for k in range(5)]),
        award_row("本局奖励", [node("items", [rt([300, 80], [-100, -15])], active=False)]),
        node("Buttons", [rt([640, 64], [0, -215])], buttons)])

def gold_buttons(rescue=True):
    b = [button("Return", [100, 60], [-265, 0], "离开", "#6A7080FF"),
         button("Challenge", [100, 60], [-160, 0], "挑战", "#3A7BD5FF")]
    if rescue: b.append(button("Rescue", [130, 60], [-40, 0], "补充筹码", "#27A35AFF"))
    b += [button("Share", [100, 60], [80, 0], "分享", "#3A7BD5FF"),
          button("Next", [180, 64], [230, 0], "下一局", "#E39B2EFF", 30)]
    return b

def corner_buttons():
    return [button("Replay", [140, 56], [560, 320], "看牌桌", "#00000099", 24),
            button("List", [140, 56], [560, 250], "奖励清单", "#00000099", 24),
            image("ListBG", [320, 220], [480, 110], "#1A2233EE", [
                text("Title", [300, 40], [0, 80], "本场奖励", 26, "#FFE08AFF", 4, True),
                text("Hint", [300, 120], [0, -10], "连胜与局数奖励在结算后发放", 22, "#C8D4E8FF")],
                  active=False),
            image("ShareMask", [0, 0], None, "#000000CC", active=False, ray=True) | {"components": [
                rt(**FILL), {"type": "Image", "color": "#000000CC"}]}]

def gold_fields(W, with_rescue=True):
    f = {"ButtonsContainer": W, "BoxIcon": W + "/BoxIcon", "itemsContainer": W + "/gameAwardBG/items",
         "Score": W + "/Score", "Avatar": W + "/Avatar", "Name": W + "/Name",
         "LevelName": W + "/LevelName", "winStreakBG": W + "/winStreakBG",
         "starsContainer": W + "/starsContainer", "winStreakText": W + "/winStreakBG/winStreakText",
         "deltaScore": W + "/deltaScore", "GameAwardBG": W + "/gameAwardBG",
         "GameAward": W + "/gameAwardBG/gameAward", "MasterScore": W + "/gameAwardBG/masterScore",
         "MasterScoreAmount": W + "/gameAwardBG/masterScore/amount",
         "TimeRemain": W + "/TimeRemain", "ShareMask": P + "ShareMask", "ListBG": P + "ListBG",
         "NextButton": W + "/Buttons/Next", "ReturnButton": W + "/Buttons/Return",
         "ChallengeButton": W + "/Buttons/Challenge", "ShareButton": W + "/Buttons/Share",
         "ReplayButton": P + "Replay", "ListButton": P + "List", "Atlas": "ResultAtlas"}
    if with_rescue: f["RescueButton"] = W + "/Buttons/Rescue"
    for k in range(5): f["stars%d" % k] = W + "/starsContainer/Star%d" % k
    return f

def seat_fields(f, extra):
    for i in range(4):
        S = P + "Seats/Seat%d/BG" % i
        f["ScoreBGs%d" % i] = S
        f["Scores%d" % i] = S + "/Score"
        f["CGs%d" % i] = S
        for key, child in extra: f[key + str(i)] = S + "/" + child
    return f

# Marks beside a slot: right of the top and bottom slots, below or above the side ones (the
# waiting panel takes the middle of the screen).
def side(i): return i in (1, 3)

def xl_extra(i):
    return [image("HuType", [110, 46], [0, -54] if side(i) else [190, 0], "#FFFFFFFF")]

def tdh_extra(i):
    return [image("HuInfo", [90, 44], [0, 54] if side(i) else [-205, 0], "#FFFFFFFF", active=False),
            image("MaIcon", [44, 44], [-30, -54] if side(i) else [182, 0], "#FFFFFFFF",
                  sprite="MahjongAtlas/card_tile_35", active=False),
            text("MaCount", [70, 44], [30, -54] if side(i) else [237, 0], "", 28, "#FFE08AFF", 3,
                 True, active=False)]

def seats(extra):
    return node("Seats", [rt(**FILL)], [slot(i, extra(i), P + "Seats/Seat%d" % i) for i in range(4)])

# ---- XueLiu and TuiDaoHu gold result windows ---------------------------------------------
W = P + "Waiting"
f = seat_fields(gold_fields(W), [("HuType", "HuType")])
f["type"] = "UIXLGoldResultWindow"
write("GoldResultWindow_xlmj", root("GoldResultWindow_xlmj", f,
      [seats(xl_extra), waiting_panel(W, gold_buttons())] + corner_buttons()))
f = seat_fields(gold_fields(W), [("HuInfo", "HuInfo"), ("MaIcons", "MaIcon"), ("MaCounts", "MaCount")])
f["type"] = "UITDHGoldResultWindow"
write("GoldResultWindow_dztdh", root("GoldResultWindow_dztdh", f,
      [seats(tdh_extra), waiting_panel(W, gold_buttons())] + corner_buttons()))

# ---- Hunt result window ------------------------------------------------------------------
C = P + "Containar"
hunt_clips = [("hpscDX", "和平收场", 1.5), ("yblsDX", "被猎杀", 1.5), ("lsqcDX", "猎杀全场", 1.5),
              ("lscgDX", "猎杀成功", 1.5)]
hunt_seats = node("HuntResult", [rt(**FILL)], [
    node("Seat%d" % i, [rt([300, 120], list(SEATS[i]))], [
        anim("Ani", [300, 80], [0, 10], hunt_clips, active=False),
        image("Rank", [96, 48], [-40, 0], "#FFFFFFFF"),
        text("Direction", [50, 40], [50, 0], "", 28, "#FFFFFFFF", 4, True)]) for i in range(4)] +
    [anim("Peace", [500, 120], [0, 0], hunt_clips, active=False)], active=False)
hunt_scores = node("Scores", [rt(**FILL), {"type": "CanvasGroup"}], [
    node("Seat%d" % i, [rt([240, 60], list(SEATS[i])), {"type": "Image", "color": "#FFFFFFFF",
                                                        "raycastTarget": False, "imageType": 1}],
         [text("Score", [220, 56], [0, 0], "", 36, "#FFE08AFF", 4, True)]) for i in range(4)])
hunt_buttons = [
    button("Return", [170, 60], [-225, 0], "", "#6A7080FF", children=[image("Caption", [160, 48], [0, 0], "#FFFFFFFF")]),
    button("Challenge", [110, 60], [-75, 0], "挑战", "#3A7BD5FF"),
    button("Share", [110, 60], [45, 0], "分享", "#3A7BD5FF"),
    button("Next", [190, 64], [220, 0], "", "#E39B2EFF", children=[image("Caption", [160, 48], [0, 0], "#FFFFFFFF")])]
IB = C + "/gameAwardBG/itemsBG"
containar = node("Containar", [rt([660, 520], [0, 0]), {"type": "Image", "color": "#1A2233EE",
                                                      "raycastTarget": True}], head("RoomLevelName") + [
    text("KillLabel", [100, 40], [-250, 118], "猎杀数", 24, "#C8D4E8FF", 3),
    text("Count", [100, 40], [-160, 118], "0", 32, "#FFE08AFF", 3, True),
    image("Icon", [110, 110], [250, 190], "#FFFFFFFF"),
    text("Tips", [560, 36], [0, 60], "本局无人被猎杀，和平收场", 24, "#9AE0A8FF", active=False),
    award_row("本局收获", [
        node("itemsBG", [rt([320, 80], [-110, -15])], [
            node("itemsContainer", [rt([320, 80], [0, 0]), {"type": "HorizontalLayoutGroup",
                                                            "spacing": 12, "childAlignment": 4},
                                    {"type": "UIItemList", "ItemTemplate": IB + "/itemsContainer/Cell"}], [
                node("Cell", [rt([150, 60]), {"type": "Image", "color": "#00000000"},
                              {"type": "BagItem", "Icon": IB + "/itemsContainer/Cell/Icon",
                               "Amount": IB + "/itemsContainer/Cell/Amount",
                               "IconPrefix": "s_", "AmountFormat": "x{0}", "ItemAtlas": "ItemAtlas"}], [
                    image("Icon", [52, 52], [-40, 0], "#FFFFFFFF"),
                    text("Amount", [90, 44], [30, 0], "", 26, "#FFE08AFF", 3, True)], active=False)], active=False),
            text("tips", [300, 40], [0, 0], "本局没有获得道具", 22, "#C8D4E8FF", active=False)]),
        node("BoxItems", [rt([300, 60], [0, 0])], active=False)]),
    node("Buttons", [rt([640, 64], [0, -215])], hunt_buttons)], active=False)
f = {"type": "UITDHHuntResultWindow", "ScoresContainar": P + "Scores",
     "HuntResultContainar": P + "HuntResult", "PeaceAni": P + "HuntResult/Peace",
     "Containar": C, "Avatar": C + "/Avatar", "Name": C + "/Name", "Count": C + "/Count",
     "Icon": C + "/Icon", "Tips": C + "/Tips", "RoomLevelName": C + "/RoomLevelName",
     "ContinueBtnText": C + "/Buttons/Next/Caption", "SaveBtnText": C + "/Buttons/Return/Caption",
     "Items": C + "/gameAwardBG/itemsBG/itemsContainer", "BoxItems": C + "/gameAwardBG/BoxItems",
     "ItemsContainer": C + "/gameAwardBG/itemsBG/itemsContainer",
     "ItemsTips": C + "/gameAwardBG/itemsBG/tips", "GameAwardBG": C + "/gameAwardBG",
     "GameAward": C + "/gameAwardBG/gameAward", "MasterScore": C + "/gameAwardBG/masterScore",
     "MasterScoreAmount": C + "/gameAwardBG/masterScore/amount", "TimeRemain": C + "/TimeRemain",
     "ShareMask": P + "ShareMask", "ListBG": P + "ListBG", "NextButton": C + "/Buttons/Next",
     "ReturnButton": C + "/Buttons/Return", "ChallengeButton": C + "/Buttons/Challenge",
     "ShareButton": C + "/Buttons/Share", "ReplayButton": P + "Replay", "ListButton": P + "List",
     "Atlas": "ResultAtlas"}
for i in range(4):
    f["ScoreBGs%d" % i] = P + "Scores/Seat%d" % i
    f["Scores%d" % i] = P + "Scores/Seat%d/Score" % i
    f["HuntResultAni%d" % i] = P + "HuntResult/Seat%d/Ani" % i
    f["ranks%d" % i] = P + "HuntResult/Seat%d/Rank" % i
    f["Direction%d" % i] = P + "HuntResult/Seat%d/Direction" % i
write("HuntResultWindow_dztdh", root("HuntResultWindow_dztdh", f,
      [hunt_scores, hunt_seats, containar] + corner_buttons()))

# ---- Competition result windows -----------------------------------------------------------
def comp_buttons():
    return [button("Share", [140, 56], [560, 320], "分享", "#3A7BD5FF", 24),
            button("Replay", [140, 56], [560, 250], "晋级情况", "#00000099", 24)]
f = seat_fields({"type": "UIXLCompetitionResultWindow", "ShareButton": P + "Share",
                 "ReplayButton": P + "Replay", "Atlas": "ResultAtlas"},
                [("HuType", "HuType"), ("TotalScores", "TotalBG/Total")])
write("CompetitionResultWindow_xlmj", root("CompetitionResultWindow_xlmj", f, [
    seats(lambda i: [image("HuType", [110, 46], [0, 54] if side(i) else [190, 0], "#FFFFFFFF"),
                     image("TotalBG", [150, 44], [0, -54] if side(i) else [-240, 0], "#00000088", [
                         text("Label", [60, 40], [-40, 0], "总分", 20, "#C8D4E8FF"),
                         text("Total", [90, 40], [30, 0], "", 26, "#FFFFFFFF", 3, True)])])] +
    comp_buttons()))
f = seat_fields({"type": "UITDHCompetitionResultWindow", "ShareButton": P + "Share",
                 "ReplayButton": P + "Replay", "Atlas": "ResultAtlas"},
                [("HuInfo", "HuInfo"), ("MaIcons", "MaIcon"), ("MaCounts", "MaCount")])
write("CompetitionResultWindow_dztdh", root("CompetitionResultWindow_dztdh", f,
      [seats(tdh_extra)] + comp_buttons()))

# ---- Round bonus window -------------------------------------------------------------------
B = P + "Board"
tiles = []
for k in range(8):
    tiles.append(node("Tile%d" % k, [rt([80, 116]), {"type": "Image", "color": "#00000000"},
                                     {"type": "UIMahjong", "View": B + "/Tiles/Tile%d/View" % k,
                                      "BG": B + "/Tiles/Tile%d/BG" % k}], [
        image("BG", [80, 116], [0, 0], "#F4EEDCFF"),
        image("View", [76, 110], [0, 0], "#FFFFFFFF"),
        anim("Effect", [80, 116], [0, 0], [("zmfp", "中", 0.6), ("wzfp", "", 0.6)])], active=False))
f = {"type": "UIBonudsWindow", "Title": B + "/Title", "Count": B + "/Count",
     "CountName": B + "/CountName", "Container": B + "/Tiles", "Atlas": "ResultAtlas"}
for k in range(8):
    f["Mahjongs%d" % k] = B + "/Tiles/Tile%d" % k
    f["Effects%d" % k] = B + "/Tiles/Tile%d/Effect" % k
write("BonusWindow", root("BonusWindow", f, [
    node("Board", [rt([720, 460], [0, 20]), {"type": "Image", "color": "#1A2233EE",
                                             "raycastTarget": False}], [
        anim("Title", [400, 70], [0, 185], [("DZM", "抓码", 1.0), ("GZM", "中码大奖", 1.0)]),
        node("Tiles", [rt([400, 260], [-60, 10]), {"type": "GridLayoutGroup", "cellSize": [80, 116],
                                                    "spacing": [16, 14], "constraint": 1,
                                                    "constraintCount": 3, "childAlignment": 4}], tiles),
        anim("Count", [160, 60], [250, 60], [("txsg", "中码", 1.0)], active=False),
        image("CountName", [64, 64], [250, -20], "#FFFFFFFF", active=False)])]))

# ---- Score details window -----------------------------------------------------------------
R = P + "Board/Templates/Row"
write("StreamWindow", root("StreamWindow", {
    "type": "UIStreamWindow", "TotalScore": P + "Board/Total/Value", "ItemList": P + "Board/Grid",
    "CloseButton": P + "Board/Close"}, [
    image("Dim", [0, 0], None, "#00000099", ray=True) | {"components": [rt(**FILL),
          {"type": "Image", "color": "#00000099"}]},
    node("Board", [rt([820, 560], [0, 0]), {"type": "Image", "color": "#1A2233F5"}], [
        text("Title", [400, 56], [0, 240], "本局明细", 32, "#FFE08AFF", 4, True),
        node("Heads", [rt([760, 36], [0, 190])], [
            text("T", [180, 36], [-280, 0], "番型", 22, "#C8D4E8FF"),
            text("G", [80, 36], [-160, 0], "根", 22, "#C8D4E8FF"),
            text("W", [240, 36], [75, 0], "对象", 22, "#C8D4E8FF"),
            text("S", [160, 36], [290, 0], "得分", 22, "#C8D4E8FF")]),
        node("Grid", [rt([760, 330], [0, 0]), {"type": "RectMask2D"},
                      {"type": "ScrollRect", "content": P + "Board/Grid/Content", "horizontal": False},
                      {"type": "UIGrid", "CellTemplate": R, "Column": 1, "Spacing": [0, 6],
                       "Scroll": P + "Board/Grid", "MaskWidth": 760, "MaskHeight": 330}],
             [node("Content", [rt([760, 0], [0, 0], [0.5, 1], [0.5, 1], [0.5, 1])])]),
        node("Templates", [rt([0, 0])], [
            node("Row", [rt([760, 52]), {"type": "Image", "color": "#FFFFFF14", "raycastTarget": False},
                         {"type": "UIStreamItem", "CardTypeText": R + "/Type", "Gen": R + "/Gen",
                          "LimitIcon": R + "/Limit", "Sign": R + "/Sign", "Score": R + "/Score",
                          "ArrowIcons0": R + "/Arrows/Next", "ArrowIcons1": R + "/Arrows/Opposite",
                          "ArrowIcons2": R + "/Arrows/Previous"}], [
                text("Type", [180, 50], [-280, 0], "", 24, "#FFFFFFFF"),
                text("Gen", [80, 50], [-160, 0], "", 22, "#FFE08AFF"),
                image("Limit", [56, 30], [-92, 0], "#D0342CFF", [text("L", [56, 30], None, "封顶", 18)],
                      active=False),
                node("Arrows", [rt([240, 50], [75, 0])], [
                    image("Next", [70, 34], [-80, 0], "#3A7BD5FF", [text("L", [70, 34], None, "下家", 20)], active=False),
                    image("Opposite", [70, 34], [0, 0], "#3A7BD5FF", [text("L", [70, 34], None, "对家", 20)], active=False),
                    image("Previous", [70, 34], [80, 0], "#3A7BD5FF", [text("L", [70, 34], None, "上家", 20)], active=False)]),
                text("Sign", [30, 50], [230, 0], "", 28, "#FFFFFFFF", 5, True, rich=True),
                text("Score", [130, 50], [310, 0], "", 28, "#FFFFFFFF", 3, True, rich=True)],
                 active=False)], active=False),
        node("Total", [rt([760, 50], [0, -215])], [
            text("Label", [200, 50], [100, 0], "合计", 28, "#C8D4E8FF", 5),
            text("Value", [200, 50], [300, 0], "", 34, "#FFE08AFF", 3, True)]),
        button("Close", [56, 56], [384, 254], "×", "#8B4513FF", 36)])]))

# ---- Quit window --------------------------------------------------------------------------
T = P + "Board/Rows/Template"
write("QuitGameWindow", root("QuitGameWindow", {
    "type": "UIQuitGameWindow", "Template": T, "Container": P + "Board/Rows",
    "WinStreak": P + "Board/Streak/Text", "Info": P + "Board/Info", "QuitButton": P + "Board/Quit",
    "NextButton": P + "Board/Next", "CloseButton": P + "Board/Close"}, [
    image("Dim", [0, 0], None, "#00000099", ray=True) | {"components": [rt(**FILL),
          {"type": "Image", "color": "#00000099"}]},
    node("Board", [rt([760, 520], [0, 0]), {"type": "Image", "color": "#F4E9D2FF"}], [
        text("Title", [400, 56], [0, 220], "返回大厅", 32, "#8B4513FF", 4, True),
        text("Info", [680, 50], [0, 160], "", 26, "#5A3A1EFF"),
        image("Streak", [220, 40], [0, 110], "#C8873AFF", [text("Text", [220, 40], None, "", 24, "#FFFFFFFF", 4, True)],
              active=False),
        text("Hint", [680, 34], [0, 70], "离开后将失去以下进度：", 22, "#8B5A2BFF"),
        node("Rows", [rt([680, 200], [0, -40]), {"type": "VerticalLayoutGroup", "spacing": 6,
                                                 "childAlignment": 1}], [
            node("Template", [rt([680, 44]), {"type": "Image", "color": "#EADBBFFF", "raycastTarget": False}], [
                text("name1", [200, 44], [-230, 0], "", 22, "#5A3A1EFF"),
                text("gameRound", [120, 44], [-60, 0], "", 22, "#5A3A1EFF", rich=True),
                text("name2", [160, 44], [100, 0], "", 22, "#5A3A1EFF"),
                text("amount2", [120, 44], [260, 0], "", 22, "#5A3A1EFF", rich=True)], active=False)]),
        button("Quit", [220, 64], [-150, -200], "确认离开", "#6A7080FF", 28),
        button("Next", [220, 64], [150, -200], "换桌再来", "#E39B2EFF", 28),
        button("Close", [56, 56], [354, 234], "×", "#8B4513FF", 36)])]))

# ---- Chip top-up window -------------------------------------------------------------------
write("RescueWindow", root("RescueWindow", dict({
    "type": "UIRescueWindow", "Gold": P + "Board/Gold/Value", "TotalGold": P + "Board/TotalGold/Value",
    "CloseButton": P + "Board/Close"}, **{k: v for i in range(3) for k, v in (
        ("ButtonText%d" % i, P + "Board/Buttons/B%d/Label" % i),
        ("ButtonBG%d" % i, P + "Board/Buttons/B%d" % i))}), [
    image("Dim", [0, 0], None, "#00000099", ray=True) | {"components": [rt(**FILL),
          {"type": "Image", "color": "#00000099"}]},
    node("Board", [rt([720, 440], [0, 0]), {"type": "Image", "color": "#F4E9D2FF"}], [
        text("Title", [400, 56], [0, 180], "补充筹码", 32, "#8B4513FF", 4, True),
        node("Gold", [rt([600, 50], [0, 100])], [
            text("Label", [220, 50], [-150, 0], "桌上筹码", 26, "#8B5A2BFF", 5),
            text("Value", [300, 50], [110, 0], "", 30, "#B5462AFF", 3, True)]),
        node("TotalGold", [rt([600, 50], [0, 45])], [
            text("Label", [220, 50], [-150, 0], "账户金币", 26, "#8B5A2BFF", 5),
            text("Value", [300, 50], [110, 0], "", 30, "#B5462AFF", 3, True)]),
        node("Buttons", [rt([660, 80], [0, -70])], [
            node("B%d" % i, [rt([200, 72], [(i - 1) * 215, 0]),
                             {"type": "Image", "color": "#FFFFFFFF", "imageType": 1},
                             {"type": "Button"}], [
                node("Label", [rt(**FILL), {"type": "Text", "text": "", "fontSize": 26, "alignment": 4,
                                            "color": "#FFFFFFFF", "bold": True, "raycastTarget": False}])])
            for i in range(3)]),
        text("Hint", [640, 40], [0, -160], "筹码不能超过本场上限", 22, "#8B5A2BFF"),
        button("Close", [56, 56], [334, 194], "×", "#8B4513FF", 36)])]))

# ---- Wait-for-next-game window ------------------------------------------------------------
G = P + "Board/Gold"
H = P + "Board/Hunt"
Bd = P + "Board"
items_cell = lambda path: node("Cell", [rt([150, 60]), {"type": "Image", "color": "#00000000"},
                                        {"type": "BagItem", "Icon": path + "/Cell/Icon",
                                         "Amount": path + "/Cell/Amount", "IconPrefix": "s_",
                                         "AmountFormat": "x{0}", "ItemAtlas": "ItemAtlas"}], [
    image("Icon", [52, 52], [-40, 0], "#FFFFFFFF"),
    text("Amount", [90, 44], [30, 0], "", 26, "#FFE08AFF", 3, True)], active=False)
f = {"type": "UIWaitingWindow", "Avatar": Bd + "/Avatar", "Name": Bd + "/Name",
     "GameNameIcon": Bd + "/GameName", "RoomTypeIcon": Bd + "/RoomType/Icon",
     "RoomTypeName": Bd + "/RoomType/Name", "RoomLevelName": Bd + "/Level",
     "TimeRemain": Bd + "/TimeRemain", "Buttons": Bd + "/Buttons",
     "ContinueBtnText": Bd + "/Buttons/Next/Caption", "SaveBtnText": Bd + "/Buttons/Return/Caption",
     "ListBG": P + "ListBG", "Gold": G, "GoldCount": G + "/Count", "ItemsContainer": G + "/Items",
     "ItemsGold": G + "/Items", "BoxIcon": G + "/BoxIcon", "winStreakBG": G + "/winStreakBG",
     "winStreakText": G + "/winStreakBG/Text", "starsContainer": G + "/stars",
     "deltaScore": G + "/deltaScore", "Hunt": H, "HuntCount": H + "/Count",
     "HuntResultIcon": H + "/Result", "Tips": H + "/Tips", "ItemsHunt": H + "/itemsBG/itemsContainer",
     "ItemsHuntBox": H + "/BoxItems", "KillCountContainer": H + "/Kills",
     "HuntItemsContainer": H + "/itemsBG/itemsContainer", "HuntItemsTips": H + "/itemsBG/tips",
     "GameAwardBG": Bd + "/gameAwardBG", "GameAward": Bd + "/gameAwardBG/gameAward",
     "MasterScore": Bd + "/gameAwardBG/masterScore",
     "MasterScoreAmount": Bd + "/gameAwardBG/masterScore/amount",
     "NextButton": Bd + "/Buttons/Next", "ReturnButton": Bd + "/Buttons/Return",
     "RescueButton": Bd + "/Buttons/Rescue", "ShareButton": Bd + "/Buttons/Share",
     "ReplayButton": P + "Replay", "ListButton": P + "List", "ChallengeButton": Bd + "/Buttons/Challenge"}
for k in range(5): f["stars%d" % k] = G + "/stars/Star%d" % k
write("WaitingWindow", root("WaitingWindow", f, [
    image("Dim", [0, 0], None, "#000000AA", ray=True) | {"components": [rt(**FILL),
          {"type": "Image", "color": "#000000AA"}]},
    node("Board", [rt([860, 600], [0, 0]), {"type": "Image", "color": "#1A2233F5"}], [
        image("GameName", [220, 56], [0, 260], "#FFFFFFFF"),
        image("AvatarBG", [108, 108], [-340, 170], "#FFFFFF33"),
        image("Avatar", [100, 100], [-340, 170], "#FFFFFFFF", sprite=AVATAR),
        text("Name", [260, 40], [-150, 190], "", 28, "#FFFFFFFF", 3, True),
        node("RoomType", [rt([260, 40], [-150, 145])], [
            image("Icon", [36, 36], [-110, 0], "#FFFFFFFF"),
            text("Name", [200, 40], [20, 0], "", 24, "#C8D4E8FF", 3)]),
        text("Level", [260, 34], [-150, 105], "", 24, "#C8D4E8FF", 3),
        text("TimeRemain", [130, 30], [330, 255], "", 24, "#FFE08AFF", 4, True),
        node("Gold", [rt([820, 200], [0, 20])], [
            image("Coin", [36, 36], [-265, 40], "#FFFFFFFF", sprite="CommonAtlas/icon_gold"),
            text("Count", [240, 40], [-125, 40], "", 30, "#FFE08AFF", 3, True),
            image("BoxIcon", [120, 120], [310, 120], "#FFFFFFFF"),
            text("deltaScore", [300, 80], [90, 120], "", 56, "#FFFFFFFF", 5, True, [{"type": "UIGradient"}]),
            image("winStreakBG", [220, 44], [-240, -20], "#00000066", [
                text("Text", [220, 44], [0, 0], "", 26, "#FFE08AFF", 4, True)]),
            node("stars", [rt([240, 44], [20, -20]), {"type": "HorizontalLayoutGroup",
                                                      "spacing": 6, "childAlignment": 4}],
                 [image("Star%d" % k, [40, 40], None, "#FFFFFFFF") for k in range(5)]),
            node("Items", [rt([400, 60], [0, -80])], active=False)], active=False),
        node("Hunt", [rt([820, 200], [0, 20])], [
            node("Kills", [rt([300, 40], [-180, 40])], [
                text("Label", [120, 40], [-80, 0], "猎杀数", 24, "#C8D4E8FF", 3),
                text("Count", [140, 40], [40, 0], "", 32, "#FFE08AFF", 3, True)]),
            image("Result", [120, 120], [310, 120], "#FFFFFFFF"),
            text("Tips", [360, 36], [60, -20], "本局无人被猎杀，和平收场", 24, "#9AE0A8FF", active=False),
            node("itemsBG", [rt([500, 70], [0, -80])], [
                node("itemsContainer", [rt([500, 70], [0, 0]), {"type": "HorizontalLayoutGroup",
                                                                "spacing": 12, "childAlignment": 4},
                                        {"type": "UIItemList", "ItemTemplate": H + "/itemsBG/itemsContainer/Cell"}],
                     [items_cell(H + "/itemsBG/itemsContainer")], active=False),
                text("tips", [480, 40], [0, 0], "本局没有获得道具", 24, "#C8D4E8FF", active=False)]),
            node("BoxItems", [rt([300, 60], [0, 0])], active=False)], active=False),
        node("gameAwardBG", [rt([760, 140], [0, -45], None, None, [0.5, 1]),
                             {"type": "Image", "color": "#00000055", "raycastTarget": False}], [
            text("Label", [160, 40], [-290, 35], "本局奖励", 24, "#C8D4E8FF"),
            node("gameAward", [rt([500, 80], [60, -10]), {"type": "HorizontalLayoutGroup",
                                                          "spacing": 12, "childAlignment": 4}]),
            node("masterScore", [rt([180, 70], [0, -20])], [
                image("Icon", [56, 56], [-55, 0], "#FFFFFFFF", sprite="ItemAtlas/exp"),
                text("amount", [110, 50], [30, 0], "", 28, "#FFE08AFF", 3, True)], active=False)]),
        node("Buttons", [rt([820, 64], [0, -265])], [
            button("Return", [150, 60], [-330, 0], "", "#6A7080FF", children=[image("Caption", [140, 44], [0, 0], "#FFFFFFFF")]),
            button("Challenge", [110, 60], [-185, 0], "挑战", "#3A7BD5FF"),
            button("Rescue", [140, 60], [-50, 0], "补充筹码", "#27A35AFF"),
            button("Share", [100, 60], [85, 0], "分享", "#3A7BD5FF"),
            button("Next", [200, 64], [285, 0], "", "#E39B2EFF", children=[image("Caption", [160, 48], [0, 0], "#FFFFFFFF")])])]),
    ] + corner_buttons()[:3]))

# ---- The XueZhan gold result window's next-game button ------------------------------------
path = "assets/bundles/window/goldresultwindow_xzdd/GoldResultWindow_xzdd.json"
with open(path, encoding="utf-8") as f_:
    xz = json.load(f_)
script = [c for c in xz["components"] if c.get("type") == "UIXZGoldResultWindow"][0]
script["NextGameButton"] = "Panel/Buttons/NextGame"
panel = xz["children"][0]
buttons = [c for c in panel["children"] if c["name"] == "Buttons"][0]
buttons["children"] = [c for c in buttons["children"] if c["name"] != "NextGame"]
buttons["children"].append(button("NextGame", [180, 70], [0, 0], "下一局", "#E39B2EFF", 30))
# Six buttons: leave on the left, next game where the right thumb rests.
places = {"Return": -425, "Stream": -255, "Rescue": -85, "ChangeTable": 85, "Share": 255, "NextGame": 430}
for b in buttons["children"]:
    for c in b["components"]:
        if c["type"] == "RectTransform" and b["name"] in places:
            c["anchoredPosition"] = [places[b["name"]], 0]
            c["sizeDelta"] = [180 if b["name"] == "NextGame" else 150, 70]
for c in buttons["components"]:
    if c["type"] == "RectTransform": c["sizeDelta"] = [1060, 80]
# The hand-type caption sits left of the score, clear of its digits; the win-order badge
# (drawn at its sprite's 96 x 48) stands right above that caption, so the left row's badge stays
# on screen too.
for row in [c for c in panel["children"] if c["name"] == "ScoreContainer"][0]["children"]:
    for child in row.get("children", []):
        if child["name"] == "HuType":
            child["components"][0]["anchoredPosition"] = [-95, 0]
        if child["name"] == "HuOrder":
            child["components"][0]["anchoredPosition"] = [-95, 36]

def place(node_, anchor, pivot, pos):
    r = node_["components"][0]
    r["anchorMin"] = list(anchor)
    r["anchorMax"] = list(anchor)
    r["pivot"] = list(pivot)
    r["anchoredPosition"] = list(pos)

# The table keeps its return button, room information, signal, clock and take-over button in
# the screen's top corners (and shows its return button when this window's display ends), so the
# window's own top controls stand in the free middle of the top edge: the count-down centred,
# the score toggle right of it. The QR code of the share picture goes to the bottom left corner,
# left of the button row.
for c in panel["children"]:
    if c["name"] == "TimeRemain":
        place(c, [0.5, 1], [0.5, 1], [0, -8])
    elif c["name"] == "ScoreState":
        place(c, [0.5, 1], [0, 1], [125, -4])
    elif c["name"] == "QRCodeNode":
        place(c, [0, 0], [0, 0], [20, 50])
with open(path, "w", encoding="utf-8") as f_:
    json.dump(xz, f_, ensure_ascii=False, indent=1)
    f_.write("\n")
