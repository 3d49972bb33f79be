#!/usr/bin/env python3
"""Writes the share panel, the share windows and the boost award window under
assets/bundles/window/ (run from the repository root). The rectangle helpers are in
tools/windowlayout.py."""
import os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from windowlayout import *  # noqa: E402,F401,F403

P = "Panel/"

def raw(name, size, pos):
    return node(name, [rt(size, pos), {"type": "RawImage", "color": "#FFFFFFFF",
                                       "raycastTarget": False}])

def rich(n):
    n["components"][1]["richText"] = True
    return n

def header(path, pos, width=420, color="#FFFFFFFF"):
    """Avatar, nickname and honour level of a card, at `pos` (the avatar's centre)."""
    x, y = pos
    return [image("Avatar", [84, 84], [x, y], "#D8C8A8FF"),
            text("Name", [width, 36], [x + 52 + width / 2, y + 18], "", 28, color, 3, True),
            text("LevelName", [width, 30], [x + 52 + width / 2, y - 20], "", 22, color, 3)]

def header_refs(path):
    return {"Avatar": path + "/Avatar", "Name": path + "/Name", "LevelName": path + "/LevelName"}

# ---- SharePanel: the scene's share controller with its panel --------------------------------
S = "Panel/Sheet/"
platforms = [("WeChat", "wechat", "微信好友", "#2DB84CFF", -300),
             ("Moments", "wechatMoments", "朋友圈", "#5BAA3AFF", -100),
             ("QQ", "qq", "QQ好友", "#2B8FE0FF", 100),
             ("Weibo", "weibo", "微博", "#E0442BFF", 300)]
sheet_children = [text("Title", [600, 44], [0, 90], "分享到", 30, "#5A3A1EFF", 4, True)]
for name, platform, caption, color, x in platforms:
    sheet_children.append(node(name, [rt([120, 120], [x, -10]), {"type": "Image", "color": color},
                                      {"type": "Button"}], [
        text("Label", [160, 34], [0, -84], caption, 24, "#5A3A1EFF")]))
sheet_children.append(node("Close", [rt([56, 56], [-12, -12], [1, 1], [1, 1], [1, 1]),
                                     {"type": "Image", "color": "#8B4513FF"}, {"type": "Button"}],
                           [text("X", [56, 56], None, "×", 40, "#FFFFFFFF")]))
share_panel = {
    "name": "SharePanel",
    "components": [rt(**FILL), {"type": "UIShareController", "SharePanel": "Panel"}],
    "children": [node("Panel", [rt(**FILL), {"type": "CanvasGroup"},
                                {"type": "UISharePanel", "Group": "Panel",
                                 "Platforms": [{"button": S + n, "platform": p}
                                               for n, p, _, _, _ in platforms],
                                 "CloseButton": S + "Close"}], [
        node("Dim", [rt(**FILL), {"type": "Image", "color": "#00000099"}, {"type": "Button"}]),
        node("Sheet", [rt([0, 300], [0, 0], [0, 0], [1, 0], [0.5, 0]),
                       {"type": "Image", "color": "#F4E9D2FF"}], sheet_children)],
        active=False)]}
write("SharePanel", share_panel)

# ---- ShareWindow: the lobby poster ----------------------------------------------------------
R = P + "Poster/"
write("ShareWindow", window("ShareWindow", [1000, 660], "分享有礼", {
    "type": "UIShareWindow", "ShareButton": P + "Share", "RectView": P + "Poster",
    "ShareBg": R + "Bg", "Avatar": R + "Avatar", "Name": R + "Name",
    "LevelName": R + "LevelName"}, [
    node("Poster", [rt([900, 480], [0, 10]), {"type": "Image", "color": "#C8873AFF"}], [
        image("Bg", [900, 480], [0, 0], "#E9A44CFF"),
        *header(R, [-360, 170]),
        text("Slogan", [820, 60], [0, 40], "来一局地道的川味麻将！", 40, "#FFFFFFFF", 4, True),
        text("Tip", [560, 40], [-120, -130], "扫码下载，和我一起打麻将", 26, "#FFF4DDFF", 3),
        node("QR", [rt([180, 180], [330, -120]), {"type": "UIQRCode", "QRCode": R + "QR"},
                    {"type": "RawImage", "color": "#FFFFFFFF", "raycastTarget": False}])]),
    button("Share", P + "Share", [240, 70], [0, -280], "分享给好友", "#E39B2EFF", 28)],
    window_extra={"Monopolize": True}), ("atlas/common", "atlas/shareatlas"))

# ---- ShareTemplateWindow: the share cards ---------------------------------------------------
CW, CH = 500, 640
C = P + "Card"
E = C + "/Exchange"
M = C + "/Match"
exchange_card = node("Exchange", [rt([CW, CH]), {"type": "Image", "color": "#FFFFFFFF", "imageType": 1},
                                  {"type": "UIShareExchange", **header_refs(E + "/User"),
                                   "ExchangeText": E + "/Text", "ItemIcon": E + "/Icon",
                                   "BG": E, "UserInfoBG": E + "/User",
                                   "QRCode": E + "/QR", "Atlas": "ShareAtlas"}], [
    node("User", [rt([CW - 40, 120], [0, CH / 2 - 80]), {"type": "Image", "color": "#00000033",
                                                         "raycastTarget": False}],
         header(E + "/User", [-170, 0], 300)),
    node("titleBg", [rt([CW - 80, 60], [0, 120]), {"type": "Image", "color": "#C47B16FF",
                                                   "raycastTarget": False}],
         [text("Text", [CW - 100, 60], None, "兑换奖品", 32, "#FFFFFFFF", 4, True)]),
    image("Icon", [150, 150], [0, 0], "#FFFFFFFF"),
    text("Text", [CW - 60, 50], [0, -100], "", 28, "#FFFFFFFF"),
    raw("QR", [160, 160], [0, -210])], active=False)
match_card = node("Match", [rt([CW, CH]), {"type": "Image", "color": "#FFFFFFFF", "imageType": 1},
                            {"type": "UIShareMatch", **header_refs(M + "/User"),
                             "MatchName": M + "/Title", "RankText": M + "/Rank/Text",
                             "RankIcon": M + "/Rank", "MatchLevel": M + "/Level",
                             "ItemBG": M + "/Prizes", "Awards": M + "/Prizes/Items",
                             "GameType": M + "/Game", "Date": M + "/Date", "BG": M,
                             "TextImage": M + "/Banner", "Atlas": "ShareAtlas"}], [
    node("User", [rt([CW - 40, 120], [0, CH / 2 - 80])], header(M + "/User", [-170, 0], 300)),
    image("Banner", [CW - 60, 56], [0, 160], "#FFFFFFFF", extra=None),
    rich(text("Title", [CW - 60, 56], [0, 160], "", 30, "#FFFFFFFF", 4, True)),
    node("Rank", [rt([120, 120], [-130, 50]), {"type": "Image", "color": "#FFFFFFFF",
                                               "raycastTarget": False}],
         [text("Text", [140, 60], None, "", 30, "#FFFFFFFF", 4, True)]),
    image("Level", [80, 80], [150, 50], "#FFFFFF55"),
    text("Game", [260, 40], [60, 70], "", 26, "#FFFFFFFF", 3),
    text("Date", [260, 34], [60, 30], "", 22, "#FFF4DDFF", 3),
    node("Prizes", [rt([CW - 60, 170], [0, -180]), {"type": "Image", "color": "#FFFFFFFF", "imageType": 1,
                                                     "raycastTarget": False}], [
        node("Items", [rt([CW - 80, 150], [0, 0]),
                       {"type": "HorizontalLayoutGroup", "spacing": 12, "childAlignment": 4},
                       {"type": "UIItemList", "ItemTemplate": M + "/Prizes/Items/Cell"}],
             [item_cell("Cell", M + "/Prizes/Items/Cell", (110, 140), active=False,
                        clickable=False, icon=76)])]),
    ], active=False)
card = node("Card", [rt([1334, CH]), {"type": "UIShareTemplate", "Exchange": E, "Match": M,
                                      "Parent": P + "Pages", "Container": E}],
            [exchange_card, match_card], active=False)
share_template = {
    "name": "ShareTemplateWindow",
    "components": [rt(**FILL), {"type": "CanvasGroup"},
                   {"type": "UIWindow", "Container": "Panel", "ShowFromScale": [0.9, 0.9, 1],
                    "HideToScale": [0.95, 0.95, 1], "Duration": 0.2, "Monopolize": True},
                   {"type": "UIShareTemplateWindow", "PagesContainer": P + "Pages",
                    "List": P + "Pages/List", "Arrows": [{"node": P + "Left"}, {"node": P + "Right"}],
                    "ShareButton": P + "Share", "ReturnButton": P + "Return",
                    "RectView": P + "CardRect"}],
    "children": [
        node("Dim", [rt(**FILL), {"type": "Image", "color": "#000000CC"}]),
        node("Panel", [rt([1334, 750])], [
            node("Pages", [rt([1334, CH], [0, 20]), {"type": "RectMask2D"},
                           {"type": "ScrollRect", "content": P + "Pages/List/Content",
                            "vertical": False},
                           {"type": "PageView"}], [
                node("List", [rt([1334, CH]),
                              {"type": "UIGrid", "CellTemplate": C, "Horizontal": True, "Row": 1,
                               "Scroll": P + "Pages", "EmptyMark": P + "Empty",
                               "MaskWidth": 1334, "MaskHeight": CH}],
                     [node("Content", [rt([0, CH], [0, 0], [0, 0.5], [0, 0.5], [0, 0.5])])])]),
            card,
            node("CardRect", [rt([CW, CH], [0, 20])]),
            text("Empty", [600, 60], [0, 20], "暂无可分享的卡片", 30, "#FFFFFFFF") | {"active": False},
            button("Left", P + "Left", [64, 120], [-420, 20], "‹", "#00000066", 60),
            button("Right", P + "Right", [64, 120], [420, 20], "›", "#00000066", 60),
            button("Share", P + "Share", [240, 70], [0, -290], "分 享", "#E39B2EFF", 30),
            button("Return", P + "Return", [120, 64], [-580, 320], "返回", "#8B4513FF", 28)])]}
write("ShareTemplateWindow", share_template, ("atlas/common", "atlas/shareatlas", "atlas/itematlas"))

# ---- BoostAwardWiindow: the referral programme's people ------------------------------------
B = P + "Row"
row = node("Row", [rt([920, 100]), {"type": "Image", "color": "#EADBBFFF", "raycastTarget": False},
                   {"type": "UIBoostAwardItem", "Avatar": B + "/Avatar", "Nickname": B + "/Nickname",
                    "UID": B + "/UID", "Date": B + "/Date", "LuckCardNum": B + "/Luck/Num",
                    "ExperienceNum": B + "/Exp/Num", "ExperienceContainer": B + "/Exp"}], [
    image("Avatar", [76, 76], [-405, 0], "#D8C8A8FF"),
    text("Nickname", [220, 36], [-235, 16], "", 26, "#5A3A1EFF", 3, True),
    text("UID", [220, 30], [-235, -20], "", 22, "#8B6A4AFF", 3),
    text("Date", [260, 36], [30, 0], "", 22, "#5A3A1EFF", 3),
    node("Luck", [rt([180, 60], [270, 0])], [text("Label", [80, 40], [-50, 0], "福卡", 22),
                                             text("Num", [100, 40], [40, 0], "", 26, "#B5462AFF", 3, True)]),
    node("Exp", [rt([160, 60], [390, 0])], [text("Label", [70, 40], [-45, 0], "经验", 22),
                                            text("Num", [90, 40], [35, 0], "", 26, "#3A7BD5FF", 3, True)])],
           active=False)

def tab(name, pos, caption, on):
    path = P + "Tabs/" + name
    return node(name, [rt([220, 64], pos), {"type": "Image", "color": "#B07A3EFF"},
                       {"type": "Toggle", "graphic": path + "/On", "group": P + "Tabs", "isOn": on}], [
        node("On", [rt(**FILL), {"type": "Image", "color": "#E39B2EFF", "raycastTarget": False}]),
        text("Label", [220, 64], None, caption, 28, "#FFFFFFFF", 4, True)])

write("BoostAwardWiindow", window("BoostAwardWiindow", [1040, 680], "助力奖励", {
    "type": "UIBoostAwardWindow", "NewPlayers": P + "Tabs/NewPlayers",
    "BoostAward": P + "Tabs/BoostAward", "ItemList": P + "Grid",
    "HistoryLuckCardNum": P + "Totals/Luck/Num", "SubPlayersCount": P + "Totals/Count/Num",
    "HelpButton": P + "Help", "ShareButton": P + "Share", "CloseButton": P + "Close"}, [
    node("Totals", [rt([940, 70], [0, 230])], [
        node("Luck", [rt([440, 70], [-240, 0])], [
            text("Label", [220, 50], [-100, 0], "累计获得福卡", 26, "#8B5A2BFF", 5),
            text("Num", [200, 50], [110, 0], "", 34, "#B5462AFF", 3, True)]),
        node("Count", [rt([440, 70], [240, 0])], [
            text("Label", [220, 50], [-100, 0], "邀请好友人数", 26, "#8B5A2BFF", 5),
            text("Num", [200, 50], [110, 0], "", 34, "#B5462AFF", 3, True)])]),
    node("Tabs", [rt([460, 64], [-230, 160]), {"type": "ToggleGroup"}], [
        tab("NewPlayers", [-115, 0], "新 人", True), tab("BoostAward", [115, 0], "助 力", False)]),
    node("Grid", [rt([940, 380], [0, -60]), {"type": "RectMask2D"},
                  {"type": "ScrollRect", "content": P + "Grid/Content", "horizontal": False},
                  {"type": "UIGrid", "CellTemplate": B, "Column": 1, "Spacing": [0, 8],
                   "EmptyMark": P + "Empty", "Scroll": P + "Grid", "MaskWidth": 940,
                   "MaskHeight": 380}],
         [node("Content", [rt([940, 0], [0, 0], [0.5, 1], [0.5, 1], [0.5, 1])])]),
    row,
    text("Empty", [600, 60], [0, -60], "还没有好友，快去邀请吧", 28, "#A08A70FF") | {"active": False},
    button("Help", P + "Help", [160, 60], [330, 160], "规则说明", "#3A7BD5FF", 24),
    button("Share", P + "Share", [240, 70], [0, -290], "炫耀一下", "#E39B2EFF", 28)],
    window_extra={"Monopolize": True}))

# ---- The share controller in the scenes that share ------------------------------------------
import copy

def prefixed(n, prefix):
    """The template's own references, as the scene's paths from its root."""
    n = copy.deepcopy(n)
    def fix(value):
        if isinstance(value, str) and (value == "Panel" or value.startswith("Panel/")):
            return prefix + value
        if isinstance(value, list): return [fix(v) for v in value]
        if isinstance(value, dict): return {k: fix(v) for k, v in value.items()}
        return value
    def walk(node):
        for c in node.get("components", []):
            for k, v in list(c.items()):
                if k != "type": c[k] = fix(v)
        for ch in node.get("children", []): walk(ch)
    walk(n)
    return n

for scene_path in ("assets/bundles/scenes/cardlobby/CardLobby.scene",
                   "assets/bundles/scenes/gametable/GameTable.scene"):
    scene = json.load(open(scene_path, encoding="utf-8"))
    canvas = scene["nodes"][0]
    kids = [c for c in canvas["children"] if c["name"] != "Share"]
    share = prefixed(share_panel, "Canvas/Share/")
    share["name"] = "Share"
    # Over the windows (the share-card window shares through it), under the toasts and mask.
    at = next(i for i, c in enumerate(kids) if c["name"] == "Windows") + 1
    kids.insert(at, share)
    canvas["children"] = kids
    with open(scene_path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")
