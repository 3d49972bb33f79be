#!/usr/bin/env python3
"""Writes the competition window templates under assets/bundles/window/ (run from the
repository root): the hall, the detail window, the sign-up list, the ticket help, the rules and
the three ranking windows.

The templates are plain JSON; this script only keeps their many rectangles consistent."""
import json, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from windowlayout import rt, node, FILL, image, write  # noqa: E402

def text(name, size, pos, value="", font=26, color="#5A3A1EFF", align=4, bold=False, active=True):
    t = {"type": "Text", "text": value, "fontSize": font, "alignment": align, "color": color,
         "raycastTarget": False, "richText": True}
    if bold: t["bold"] = True
    return node(name, [rt(size, pos), t], active=active)

def button(name, size, pos, caption, color="#E39B2EFF", font=28, children=None, sprite=None,
           active=True, extra=None):
    img = {"type": "Image", "color": color}
    if sprite: img["sprite"] = sprite; img["imageType"] = 1
    comps = [rt(size, pos), img, {"type": "Button"}]
    if extra: comps += extra
    kids = [text("Label", size, None, caption, font, "#FFFFFFFF", 4, True)] if caption else []
    return node(name, comps, kids + (children or []), active)

def close_button(pos=(-10, -10)):
    return node("Close", [rt([64, 64], list(pos), [1, 1], [1, 1], [1, 1]),
                          {"type": "Image", "color": "#8B4513FF"}, {"type": "Button"}],
                [text("X", [64, 64], None, "×", 44, "#FFFFFFFF")])

def vgrid(name, path, cell, size, pos, spacing=6, column=1, empty=None):
    g = {"type": "UIGrid", "CellTemplate": cell, "Column": column, "Spacing": [0, spacing],
         "Scroll": path, "MaskWidth": size[0], "MaskHeight": size[1]}
    if empty: g["EmptyMark"] = empty
    return node(name, [rt(size, pos), {"type": "RectMask2D"}, {"type": "Image", "color": "#00000000"},
                       {"type": "ScrollRect", "content": path + "/Content", "horizontal": False}, g],
                [node("Content", [rt([size[0], 0], [0, 0], [0.5, 1], [0.5, 1], [0.5, 1])])])

def write_window(name, tpl, deps=("atlas/common", "atlas/competitionatlas", "atlas/itematlas")):
    write(name, tpl, deps)

def window_root(name, script, children, container="Panel", dim=True):
    w = {"type": "UIWindow", "Container": container, "ShowFromScale": [0.9, 0.9, 1],
         "HideToScale": [0.95, 0.95, 1], "Duration": 0.2, "Monopolize": True}
    kids = ([node("Dim", [rt(**FILL), {"type": "Image", "color": "#000000B0", "raycastTarget": True}])]
            if dim else []) + children
    return {"name": name, "components": [rt(**FILL), {"type": "CanvasGroup"}, w, script],
            "children": kids}

def framed(name, size, title, script, children, extra_header=None):
    """A centred panel with a title bar and the close button."""
    w, h = size
    panel = node("Panel", [rt(size, [0, 0]), {"type": "Image", "color": "#F4E6CCFF", "raycastTarget": True}], [
        image("Header", [w, 76], [0, h / 2 - 38], "#8B4A22FF"),
        text("Title", [w - 200, 76], [0, h / 2 - 38], title, 34, "#FFF2D8FF", 4, True)] +
        (extra_header or []) + children + [close_button((-8, -6))])
    return window_root(name, script, [panel])

def tab(name, group, pos, caption, on, width=200):
    return node(name, [rt([width, 60], pos), {"type": "Image", "color": "#00000000"},
                       {"type": "Toggle", "isOn": on, "group": group, "graphic": name + "/On"}], [
        image("Off", [width, 60], None, "#C9AE84FF"),
        image("On", [width, 60], None, "#E39B2EFF", active=on),
        text("L", [width, 60], None, caption, 28, "#FFFFFFFF", 4, True)])

def fix_tab_paths(t, prefix):
    t["components"][2]["graphic"] = prefix + t["components"][2]["graphic"]
    return t

# ---- CompetitionWindow ------------------------------------------------------------------------
P = "Panel/"
C = P + "List/Cell"
B = P + "ButtonsHolder/ButtonsBG/Buttons/TypeButton"

def competition_cell(path, vertical=False):
    X = path + "/Container/"
    script = {"type": "UICompetitionItemVertical" if vertical else "UICompetitionItem",
              "Corner": X + "Corner", "Icon": X + "Icon", "CompetitionName": X + "Name",
              "GameType": X + "GameTypeBG/Text", "GameTypeBG": X + "GameTypeBG",
              "JoinPlayerCount": X + "Players/Count", "StartTime": X + "StartTime",
              "ButtonView": X + "Join", "ButtonText": X + "Join/Caption", "TicketBG": X + "Join/Ticket",
              "TicketIcon": X + "Join/Ticket/Icon", "TicketCount": X + "Join/Ticket/Count",
              "LevelIcon": X + "Level", "Atlas": "CompetitionAtlas", "ItemAtlas": "ItemAtlas",
              "MatchAtlas": "CompetitionAtlas", "Container": path + "/Container", "Button": X + "Join"}
    return node("Cell", [rt([1000, 150]), {"type": "Image", "color": "#00000000", "raycastTarget": True},
                         script], [
        node("Container", [rt([1000, 150], [0, 0])], [
            image("Bg", [1000, 150], [0, 0], "#FFF6E6FF"),
            image("Icon", [96, 96], [-430, 0], "#FFFFFFFF"),
            image("Corner", [72, 32], [-464, 55], "#FFFFFFFF"),
            text("Name", [430, 48], [-145, 36], "", 32, "#5A3A1EFF", 3, True),
            image("GameTypeBG", [170, 40], [-275, -22], "#FFFFFFFF", [
                text("Text", [170, 40], None, "", 22, "#FFFFFFFF", 4, True)], sliced=True),
            image("Level", [72, 32], [96, 36], "#FFFFFFFF"),
            node("Players", [rt([200, 40], [-70, -22])], [
                text("Label", [90, 40], [-55, 0], "已报名", 22, "#8B6B4AFF", 5),
                text("Count", [100, 40], [40, 0], "0", 24, "#E66D15FF", 3, True)]),
            text("StartTime", [200, 110], [200, 0], "", 26, "#595959FF", 4),
            node("Join", [rt([180, 96], [395, 0]), {"type": "Image", "color": "#FFFFFFFF"},
                          {"type": "Button"}], [
                text("Caption", [180, 44], [0, 20], "报名", 30, "#FFFFFFFF", 4, True),
                node("Ticket", [rt([170, 36], [0, -22])], [
                    image("Icon", [40, 40], [-45, 0], "#FFFFFFFF"),
                    text("Count", [90, 36], [30, 0], "", 24, "#FFFFFFFF", 3, True)])])])],
        active=False)

type_button = node("TypeButton", [rt([190, 84]), {"type": "Image", "color": "#6B3A1EFF", "raycastTarget": True},
                                  {"type": "UISelectCompetitionListButton", "ButonText": B + "/Labels",
                                   "Selected": B + "/Selected"}], [
    image("Selected", [190, 84], None, "#E39B2EFF", active=False),
    node("Labels", [rt([190, 84])], [text("Label", [190, 84], None, "", 28, "#FFF2D8FF", 4, True)])],
    active=False)

hall = window_root("CompetitionWindow", {
    "type": "UICompetitionWindow", "TypeButtonTemplate": B, "ButtonContainer": P + "ButtonsHolder/ButtonsBG/Buttons",
    "MatchContainer": P + "List", "Scroll": P + "List", "ButtonsBG": P + "ButtonsHolder/ButtonsBG",
    "ReturnButtonsBG": P + "ReturnHolder/ReturnButtonsBG", "ReturnButton": P + "ReturnHolder/ReturnButtonsBG/Return"}, [
    node("Panel", [rt([1334, 750])], [
        image("Ground", [1334, 750], [0, 0], "#3A2418FF", ray=True),
        image("Header", [1334, 90], [0, 330], "#6B3A1EFF"),
        text("Title", [400, 90], [0, 330], "比赛大厅", 40, "#FFE08AFF", 4, True),
        # The side panels slide in to local x 0 inside holders that place them.
        node("ReturnHolder", [rt([200, 90], [-567, 330])], [
            node("ReturnButtonsBG", [rt([200, 90], [0, 0])], [
                button("Return", [160, 64], [0, 0], "返回", "#8B4513FF", 28)])]),
        node("ButtonsHolder", [rt([210, 640], [-552, -45])], [
            node("ButtonsBG", [rt([210, 640], [0, 0]), {"type": "Image", "color": "#2A180EFF"}], [
                node("Buttons", [rt([190, 620], [0, 0]),
                                 {"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": 1}],
                     [type_button])])]),
        vgrid("List", P + "List", C, [1020, 640], [103, -45], 8, empty=P + "List/Empty"),
        ]),
])
# The cell template and the empty mark live inside the grid's node.
lst = hall["children"][1]["children"][5]
lst["children"].append(competition_cell(C))
lst["children"].append(text("Empty", [600, 60], [0, 0], "暂无比赛，请稍后再来", 30, "#C8A878FF", active=False))
write_window("CompetitionWindow", hall)

# ---- CompetitionDetailWindow ------------------------------------------------------------------
D = P + "Detail/"
A = P + "AwardPanel/"
H = P + "ChampionPanel/"
award_cell = node("Row", [rt([720, 56]), {"type": "Image", "color": "#FFF6E6FF"},
                          {"type": "UIMatchAwardItem", "RankText": A + "Grid/Row/RankText",
                           "RankIcon": A + "Grid/Row/RankIcon", "AwardText": A + "Grid/Row/Award",
                           "Atlas": "CompetitionAtlas", "IconPrefix": "RankIcon_"}], [
    text("RankText", [200, 56], [-250, 0], "", 26, "#8B4A22FF", 4, True),
    image("RankIcon", [48, 48], [-250, 0], "#FFFFFFFF"),
    text("Award", [460, 56], [100, 0], "", 26, "#5A3A1EFF", 3)], active=False)
champ_cell = node("Row", [rt([720, 64]), {"type": "Image", "color": "#FFF6E6FF", "raycastTarget": True},
                          {"type": "UIMatchChampionItem", "Nickname": H + "Grid/Row/Name",
                           "Avatar": H + "Grid/Row/Avatar", "Location": H + "Grid/Row/Location",
                           "Date": H + "Grid/Row/Date", "PlayerCount": H + "Grid/Row/Count"}], [
    image("Avatar", [52, 52], [-320, 0], "#C9AE84FF"),
    text("Name", [170, 64], [-185, 0], "", 24, "#5A3A1EFF", 3, True),
    text("Location", [160, 64], [-10, 0], "", 20, "#8B6B4AFF", 3),
    text("Date", [170, 64], [160, 0], "", 22, "#5A3A1EFF", 4),
    text("Count", [100, 64], [305, 0], "", 22, "#E66D15FF", 4)], active=False)
TG = P + "Tabs"
tabs = node("Tabs", [rt([660, 60], [-60, 182]), {"type": "ToggleGroup"}], [
    fix_tab_paths(tab("TabDetail", TG, [-220, 0], "赛事详情", False), TG + "/"),
    fix_tab_paths(tab("TabAward", TG, [0, 0], "奖励", True), TG + "/"),
    fix_tab_paths(tab("TabChampion", TG, [220, 0], "往届冠军", False), TG + "/")])
detail = framed("CompetitionDetailWindow", [900, 600], "", {
    "type": "UICompetitionDetailWindow", "Title": P + "Title", "AwardGrid": A + "Grid",
    "ChampionGrid": H + "Grid", "LevelIcon": P + "Level", "ToggleDetail": TG + "/TabDetail",
    "ToggleAward": TG + "/TabAward", "ToggleChampion": TG + "/TabChampion", "Detail": P + "Detail",
    "AwardPanel": P + "AwardPanel", "ChampionPanel": P + "ChampionPanel", "HelpIcon": D + "Fee/Help",
    "ButtonView": P + "Join", "ButtonText": P + "Join/Caption", "JoinButton": P + "Join",
    "RuleButton": D + "Rule", "SignUpInfoButton": D + "Joined/SignUps", "ShareButton": P + "Share",
    "CloseButton": P + "Close", "Atlas": "CompetitionAtlas"}, [
    tabs,
    node("Detail", [rt([820, 300], [0, -20]),
                    {"type": "UIMatchInfo", "TicketsDropdown": D + "Fee/Dropdown",
                     "TicketsCount": D + "Fee/Count", "TicketsIcon": D + "Fee/Icon",
                     "GameRuleName": D + "Game/Value", "MatchRule": D + "Format/Value",
                     "PlayerMaxCount": D + "Rule/Value", "JoinedCount": D + "Joined/Value",
                     "Atlas": "CompetitionAtlas", "ItemAtlas": "ItemAtlas"}], [
        node("Game", [rt([800, 50], [0, 120])], [
            text("Label", [160, 50], [-310, 0], "比赛玩法：", 26, "#8B6B4AFF", 5),
            text("Value", [620, 50], [85, 0], "", 26, "#5A3A1EFF", 3, True)]),
        node("Format", [rt([800, 50], [0, 65])], [
            text("Label", [160, 50], [-310, 0], "赛制：", 26, "#8B6B4AFF", 5),
            text("Value", [620, 50], [85, 0], "", 26, "#5A3A1EFF", 3)]),
        node("Rule", [rt([800, 50], [0, 10]), {"type": "Image", "color": "#00000000", "raycastTarget": True},
                      {"type": "Button"}], [
            text("Label", [160, 50], [-310, 0], "规则：", 26, "#8B6B4AFF", 5),
            text("Value", [520, 50], [35, 0], "", 26, "#5A3A1EFF", 3),
            text("More", [100, 50], [345, 0], "详细>", 24, "#2E7DD1FF", 4)]),
        node("Joined", [rt([800, 50], [0, -45])], [
            text("Label", [160, 50], [-310, 0], "已报名：", 26, "#8B6B4AFF", 5),
            text("Value", [300, 50], [-75, 0], "", 26, "#5A3A1EFF", 3),
            button("SignUps", [160, 46], [260, 0], "报名名单", "#3A7BC8FF", 22)]),
        node("Fee", [rt([800, 60], [0, -110])], [
            text("Label", [160, 60], [-310, 0], "报名费：", 26, "#8B6B4AFF", 5),
            node("Dropdown", [rt([240, 52], [-95, 0]), {"type": "Image", "color": "#FFFFFFFF"},
                              {"type": "Dropdown", "captionText": D + "Fee/Dropdown/Label",
                               "captionImage": D + "Fee/Dropdown/Icon", "itemHeight": 52,
                               "fontSize": 24, "textColor": "#5A3A1EFF",
                               "listColor": "#FFF6E6FA", "options": []}], [
                image("Icon", [40, 40], [-90, 0], "#FFFFFFFF"),
                text("Label", [130, 52], [10, 0], "", 26, "#5A3A1EFF", 4, True),
                text("Arrow", [40, 52], [100, 0], "▼", 22, "#8B6B4AFF", 4)]),
            image("Icon", [40, 40], [-190, 0], "#FFFFFFFF", active=False),
            text("Count", [200, 60], [-70, 0], "", 28, "#5A3A1EFF", 3, True, active=False),
            node("Help", [rt([46, 46], [60, 0]), {"type": "Image", "color": "#2E7DD1FF", "raycastTarget": True},
                          {"type": "Button"}], [text("Q", [46, 46], None, "?", 30, "#FFFFFFFF", 4, True)])])]),
    node("AwardPanel", [rt([760, 330], [0, -35])], [
        vgrid("Grid", A + "Grid", A + "Grid/Row", [740, 320], [0, 0], 6)], active=False),
    node("ChampionPanel", [rt([760, 330], [0, -35])], [
        node("Heads", [rt([740, 36], [0, 150])], [
            text("N", [200, 36], [-230, 0], "冠军", 22, "#8B6B4AFF"),
            text("D", [170, 36], [160, 0], "日期", 22, "#8B6B4AFF"),
            text("C", [100, 36], [305, 0], "参赛人数", 22, "#8B6B4AFF")]),
        vgrid("Grid", H + "Grid", H + "Grid/Row", [740, 290], [0, -20], 6, empty=H + "Grid/Empty")], active=False),
    button("Share", [140, 60], [-340, -250], "分享", "#3A7BC8FF", 26),
    node("Join", [rt([240, 76], [0, -250]), {"type": "Image", "color": "#FFFFFFFF"}, {"type": "Button"}], [
        text("Caption", [240, 76], None, "报名", 32, "#FFFFFFFF", 4, True)])],
    extra_header=[image("Level", [72, 32], [300, 262], "#FFFFFFFF", active=False)])
pnl = detail["children"][1]
for child in pnl["children"]:
    if child["name"] == "AwardPanel": child["children"][0]["children"].append(award_cell)
    if child["name"] == "ChampionPanel":
        child["children"][1]["children"] += [champ_cell, text("Empty", [500, 60], [0, 0], "暂无往届冠军", 26, "#A08A70FF", active=False)]
write_window("CompetitionDetailWindow", detail)

# ---- SignUpInfoWindow -------------------------------------------------------------------------
S = P + "List/Row"
signups = framed("SignUpInfoWindow", [760, 560], "报名名单", {
    "type": "UISignUpInfoWindow", "PlayerList": P + "List", "PlayerCount": P + "Count",
    "CloseButton": P + "Close"}, [
    text("Count", [700, 44], [0, 180], "", 26, "#5A3A1EFF", 4),
    vgrid("List", P + "List", S, [700, 380], [0, -60], 4)])
signups["children"][1]["children"][3]["children"].append(
    node("Row", [rt([700, 56]), {"type": "Image", "color": "#FFF6E6FF"},
                 {"type": "UISignUpPlayerItem", "Index": S + "/Index", "Nickname": S + "/Name",
                  "Avatar": S + "/Avatar", "Location": S + "/Location"}], [
        text("Index", [80, 56], [-300, 0], "", 26, "#8B4A22FF", 4, True),
        image("Avatar", [44, 44], [-225, 0], "#C9AE84FF"),
        text("Name", [240, 56], [-70, 0], "", 24, "#5A3A1EFF", 3),
        text("Location", [220, 56], [220, 0], "", 22, "#8B6B4AFF", 3)], active=False))
write_window("SignUpInfoWindow", signups)

# ---- ShowTicketInfoWindow ---------------------------------------------------------------------
write_window("ShowTicketInfoWindow", framed("ShowTicketInfoWindow", [620, 400], "报名券", {
    "type": "UIShowTicketInfoWindow", "Icon": P + "Icon", "Name": P + "Name",
    "SourceDesc": P + "Source", "CloseButton": P + "Close"}, [
    image("IconBack", [140, 140], [-180, 20], "#FFF6E6FF"),
    image("Icon", [120, 120], [-180, 20], "#FFFFFFFF"),
    text("Name", [320, 56], [90, 60], "", 32, "#5A3A1EFF", 3, True),
    text("SourceLabel", [320, 40], [90, 10], "获取途径：", 24, "#8B6B4AFF", 3),
    text("Source", [320, 100], [90, -60], "", 24, "#5A3A1EFF", 0)]))

# ---- MatchRuleWindow --------------------------------------------------------------------------
write_window("MatchRuleWindow", framed("MatchRuleWindow", [800, 560], "比赛规则", {
    "type": "UIMatchRuleWIndow", "RuleText": P + "Rule", "CloseButton": P + "Close"}, [
    image("Paper", [740, 440], [0, -45], "#FFF6E6FF"),
    text("Rule", [700, 420], [0, -45], "", 26, "#5A3A1EFF", 0)]))

# ---- Ranking cells ----------------------------------------------------------------------------
def rank_row(path, mine=False, width=820, location=True):
    return node("MyRank" if mine else "Row",
                [rt([width, 64], [0, 0] if not mine else None),
                 {"type": "Image", "color": "#FFE8B8FF" if mine else "#FFF6E6FF"},
                 {"type": "UIMatchRankItem", "RankText": path + "/RankText", "Nickname": path + "/Name",
                  "Avatar": path + "/Avatar", "RankIcon": path + "/RankIcon", "AwardText": path + "/Award",
                  "Location": path + "/Location" if location else "", "Score": path + "/Score",
                  "BG": path, "Atlas": "CompetitionAtlas", "RankTextFomat": "第{0}名", "IsMyRank": mine}], [
        text("RankText", [120, 64], [-width / 2 + 70, 0], "", 24, "#8B4A22FF", 4, True),
        image("RankIcon", [52, 52], [-width / 2 + 70, 0], "#FFFFFFFF"),
        image("Avatar", [50, 50], [-width / 2 + 165, 0], "#C9AE84FF"),
        text("Name", [190, 64], [-width / 2 + 300, 0], "", 24, "#5A3A1EFF", 3, True),
        text("Location", [150, 64], [-width / 2 + 475, 0], "", 20, "#8B6B4AFF", 3),
        text("Score", [120, 64], [width / 2 - 250, 0], "", 24, "#E66D15FF", 4, True),
        text("Award", [170, 64], [width / 2 - 95, 0], "", 22, "#5A3A1EFF", 4)], active=not False if mine else False)

def heads(y, width=820, award="获得奖励"):
    return node("Heads", [rt([width, 36], [0, y])], [
        text("R", [120, 36], [-width / 2 + 70, 0], "排名", 22, "#8B6B4AFF"),
        text("N", [190, 36], [-width / 2 + 300, 0], "玩家", 22, "#8B6B4AFF"),
        text("S", [120, 36], [width / 2 - 250, 0], "积分", 22, "#8B6B4AFF"),
        text("Award", [170, 36], [width / 2 - 95, 0], award, 22, "#8B6B4AFF")])

# ---- CompetitionRankWindow --------------------------------------------------------------------
rank = framed("CompetitionRankWindow", [900, 620], "", {
    "type": "UIRankingWindow", "Title": P + "Title", "ExDataText": P + "Heads/Award",
    "RankList": P + "List", "MyRank": P + "MyRank", "CloseButton": P + "Close"}, [
    heads(200),
    vgrid("List", P + "List", P + "List/Row", [820, 380], [0, -10], 4),
    rank_row(P + "MyRank", mine=True)])
pn = rank["children"][1]["children"]
pn[-2]["components"][0]["anchoredPosition"] = [0, -250]
pn[-3]["children"].append(rank_row(P + "List/Row"))
write_window("CompetitionRankWindow", rank)

# ---- BeforeRankWindow -------------------------------------------------------------------------
before = framed("BeforeRankWindow", [900, 600], "往届排名", {
    "type": "UIBeforeRankWindow", "RankList": P + "List", "Date": P + "Date",
    "PlayerCount": P + "Count", "CloseButton": P + "Close"}, [
    text("Date", [300, 44], [-250, 190], "", 26, "#5A3A1EFF", 3, True),
    text("Count", [360, 44], [220, 190], "", 26, "#5A3A1EFF", 5),
    heads(145),
    vgrid("List", P + "List", P + "List/Row", [820, 400], [0, -90], 4)])
before["children"][1]["children"][-2]["children"].append(rank_row(P + "List/Row"))
write_window("BeforeRankWindow", before)

# ---- RealTimeRankingWindow --------------------------------------------------------------------
R = P + "Ranking/"
W = P + "Awards/"
RG = P + "Tabs"
live = framed("RealTimeRankingWindow", [900, 620], "", {
    "type": "UIRealTimeRankingWindow", "MatchName": P + "Title", "RankingToggle": RG + "/TabRanking",
    "AwardsToggle": RG + "/TabAwards", "PlayerCount": RG + "/TabRanking/Headings",
    "MyRank": R + "MyRank", "Ranking": P + "Ranking", "Awards": P + "Awards",
    "RankingGrid": R + "List", "AwardGrid": W + "List", "CloseButton": P + "Close"}, [
    node("Tabs", [rt([500, 60], [0, 196]), {"type": "ToggleGroup"}], [
        node("TabRanking", [rt([240, 60], [-125, 0]), {"type": "Image", "color": "#00000000"},
                            {"type": "Toggle", "isOn": True, "group": RG, "graphic": RG + "/TabRanking/On"}], [
            image("Off", [240, 60], None, "#C9AE84FF"),
            image("On", [240, 60], None, "#E39B2EFF"),
            node("Headings", [rt([240, 60])], [text("L", [240, 60], None, "排名", 28, "#FFFFFFFF", 4, True)])]),
        fix_tab_paths(tab("TabAwards", RG, [125, 0], "奖励", False, 240), RG + "/")]),
    node("Ranking", [rt([840, 440], [0, -50])], [
        heads(200, award=""),
        vgrid("List", R + "List", R + "List/Row", [820, 300], [0, 30], 4),
        rank_row(R + "MyRank", mine=True)]),
    node("Awards", [rt([840, 440], [0, -50])], [
        vgrid("Grid", W + "List", W + "List/Row", [740, 420], [0, 0], 6)], active=False)])
lp = live["children"][1]["children"]
for child in lp:
    if child["name"] == "Ranking":
        child["children"][1]["children"].append(rank_row(R + "List/Row"))
        child["children"][2]["components"][0]["anchoredPosition"] = [0, -180]
    if child["name"] == "Awards":
        g = child["children"][0]
        g["name"] = "List"
        g["children"].append(json.loads(json.dumps(award_cell).replace(A + "Grid/Row", W + "List/Row")))
write_window("RealTimeRankingWindow", live)
print("written")
