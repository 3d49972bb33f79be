#!/usr/bin/env python3
"""Writes the competition table's templates (run from the repository root): the windows
"CompetitionWaitingPanel" and "CompetitionRankAwardWindow" under assets/bundles/window/, and the
scene "GameTableCompetition", which is the table scene GameTable with the competition banner and
its waiting room added to the overlay. Run it again after GameTable.scene changes.

The templates are plain JSON; this script only keeps their many rectangles consistent."""
import copy, json, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from windowlayout import rt, node, FILL, write  # noqa: E402

def image(name, size, pos, color, children=None, active=True, extra=None, ray=False, **rtargs):
    comps = [rt(size, pos, **rtargs), {"type": "Image", "color": color, "raycastTarget": ray}]
    if extra: comps += extra
    return node(name, comps, children, active)

def text(name, size, pos, value="", font=26, color="#FFFFFFFF", align=4, bold=False, extra=None,
         active=True, **rtargs):
    t = {"type": "Text", "text": value, "fontSize": font, "alignment": align, "color": color,
         "raycastTarget": False, "richText": True}
    if bold: t["bold"] = True
    comps = [rt(size, pos, **rtargs), t]
    if extra: comps += extra
    return node(name, comps, active=active)

def button(name, size, pos, caption, color="#E39B2EFF", font=28, active=True, **rtargs):
    return node(name, [rt(size, pos, **rtargs), {"type": "Image", "color": color}, {"type": "Button"}],
                [node("Label", [rt(**FILL), {"type": "Text", "text": caption, "fontSize": font,
                                              "alignment": 4, "color": "#FFFFFFFF", "bold": True,
                                              "raycastTarget": False}])], active)

def skeleton(name, size, pos, clips, active=False, color="#FFE08A30"):
    return node(name, [rt(size, pos), {
        "type": "SkeletonAnimation", "color": color,
        "clips": [{"name": c, "length": l} for c, (l, _) in clips.items()],
        "captions": [{"clip": c, "text": t, "fontSize": 56} for c, (_, t) in clips.items() if t]}],
        active=active)

def item_list(path, name, size, pos, cell=(110, 120)):
    P = path + "/" + name
    return node(name, [rt(size, pos), {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": 4},
                       {"type": "UIItemList", "ItemTemplate": P + "/Cell"}], [
        node("Cell", [rt(list(cell)), {"type": "Image", "color": "#00000040"},
                      {"type": "BagItem", "Name": P + "/Cell/Name", "Icon": P + "/Cell/Icon",
                       "IconPrefix": "", "AmountFormat": "x{0}", "ItemAtlas": "ItemAtlas",
                       "Amount": P + "/Cell/Amount"}], [
            image("Icon", [64, 64], [0, 20], "#FFFFFFFF"),
            text("Name", [cell[0] - 4, 24], [0, -26], "", 18, "#FFF2D0FF"),
            text("Amount", [cell[0] - 4, 22], [0, -48], "", 18, "#FFD200FF")], active=False)])

def write_window(name, tpl, deps=("atlas/common", "atlas/itematlas")):
    write(name, tpl, deps)

def window_root(name, script, children):
    w = {"type": "UIWindow", "Container": "Panel", "ShowFromScale": [0.9, 0.9, 1],
         "HideToScale": [0.95, 0.95, 1], "Duration": 0.2}
    return {"name": name, "components": [rt(**FILL), {"type": "CanvasGroup"}, w, script],
            "children": [node("Panel", [rt(**FILL)], children)]}

STATES = {"ddjj": (1.0, "等待晋级"), "gxjj1": (1.0, "恭喜晋级"), "gxjj2": (1.0, "恭喜晋级"),
          "lkjj1": (1.0, "轮空晋级"), "lkjj2": (1.0, "轮空晋级"), "jjjs1": (1.0, "晋级决赛"),
          "jjjs2": (1.0, "晋级决赛"), "jjsb1": (1.0, "遗憾出局"), "jjsb2": (1.0, "遗憾出局")}

# ---- Between-round panel ------------------------------------------------------------------
def waiting_panel():
    C = "Panel/Container"
    step = node("Step", [rt([120, 110]),
                         {"type": "UICompetitionStep", "StepView": C + "/Steps/Step/View",
                          "Effect": C + "/Steps/Step/Effect", "Info": C + "/Steps/Step/Info",
                          "Atlas": "CompetitionAtlas"}], [
        image("View", [36, 36], [0, 0], "#FFFFFFFF"),
        text("Info", [120, 34], [0, 40], "", 26, "#FFFFFFFF", bold=True),
        node("Effect", [rt([54, 28], [0, -36]), {"type": "Image", "color": "#C8452BFF", "raycastTarget": False}],
             [text("Label", [54, 28], [0, 0], "奖", 20, "#FFE08AFF", bold=True)])], active=False)
    script = {"type": "UICompetitionWaitingPanel", "Container": C, "Title": C + "/Title",
              "WaitingState": C + "/WaitingState", "Score": C + "/ScoreBox/Score",
              "PlayerRemain": C + "/RemainBox/Remain", "PlayerCount": C + "/CountBox/Count",
              "InfoBG": C + "/InfoBG", "ReturnButton": C + "/Return", "RankButton": C + "/RankButton",
              "StepTemplate": C + "/Steps/Step", "StepsContainer": C + "/Steps", "MaxPositinX": 800,
              "Atlas": "CompetitionAtlas", "ProgressBarBG": C + "/Bar",
              "ProgressBarFront": C + "/Bar/Front", "ProgressBarPoint": C + "/Bar/Front/Point",
              "Cross": C + "/Bar/Front/Cross", "RestTable": C + "/InfoBG/Text"}
    def box(name, pos, caption, value):
        return node(name, [rt([260, 90], pos), {"type": "Image", "color": "#00000055", "raycastTarget": False}], [
            text("Caption", [250, 30], [0, 24], caption, 22, "#C9D6F0FF"),
            text(value, [250, 46], [0, -14], "", 34, "#FFFFFFFF", bold=True)])
    container = node("Container", [rt([1060, 600], [0, 0]), {"type": "Image", "color": "#101C3AF0"}], [
        text("Title", [800, 56], [0, 250], "", 40, "#FFE08AFF", bold=True),
        button("RankButton", [140, 56], [430, 250], "排行", "#3D6FD1FF", 26),
        skeleton("WaitingState", [520, 90], [0, 160], STATES, active=True),
        box("ScoreBox", [-300, 50], "总积分", "Score"),
        box("RemainBox", [0, 50], "当前排名", "Remain"),
        box("CountBox", [300, 50], "参赛人数", "Count"),
        node("Bar", [rt([800, 14], [0, -70]), {"type": "Image", "color": "#3A4A70FF", "raycastTarget": False}], [
            node("Front", [rt([0, 14], [-400, 0], pivot=[0, 0.5]),
                           {"type": "Image", "color": "#FFD200FF", "raycastTarget": False}], [
                image("Point", [26, 26], [0, 0], "#FFFFFFFF", active=False, amin=[1, 0.5], amax=[1, 0.5]),
                node("Cross", [rt([40, 40], [0, 0], amin=[1, 0.5], amax=[1, 0.5]),
                               {"type": "Image", "color": "#00000000", "raycastTarget": False}],
                     [text("X", [40, 40], [0, 0], "×", 40, "#FF5A4AFF", bold=True)], active=False)])]),
        node("Steps", [rt([0, 0], [-400, -70])], [step]),
        node("InfoBG", [rt([900, 56], [0, -175]), {"type": "Image", "color": "#00000066", "raycastTarget": False}], [
            node("Text", [rt(**FILL), {"type": "Text", "text": "", "fontSize": 26, "alignment": 4,
                                       "color": "#FFFFFFFF", "raycastTarget": False, "richText": True},
                          {"type": "UITextFrameAni", "Label": C + "/InfoBG/Text",
                           "FrameContent": [".", "..", "..."]}])]),
        button("Return", [260, 70], [0, -250], "返回大厅", "#E39B2EFF", 30, active=False)])
    return window_root("CompetitionWaitingPanel", script, [container])

# ---- Final award window -------------------------------------------------------------------
def award_window():
    N, F = "Panel/Normal", "Panel/Finals"
    script = {"type": "UICompetitionRankAwardWindow", "NormalContainer": N, "Finals": F,
              "Avatar": N + "/Avatar", "Nickname": N + "/Nickname", "RankText": N + "/RankText",
              "ItemsContainer": N + "/Items", "ItemList": N + "/Items/List",
              "MatchName": N + "/MatchName", "Time": N + "/Time", "PaperAni": F + "/PaperAni",
              "Paper": F + "/Paper", "TitleText": F + "/Paper/TitleText", "Content": F + "/Content",
              "ItemList2": F + "/List", "Count": F + "/CountBox/Count", "NameAndTime": F + "/NameAndTime",
              "CupIcon": F + "/Cup", "CountContainer": F + "/CountBox",
              "ShareButton": "Panel/Buttons/Share", "ReplayButton": "Panel/Buttons/Replay",
              "ReturnButton": "Panel/Buttons/Return", "Atlas": "CompetitionAtlas"}
    normal = node("Normal", [rt([860, 540], [0, 30]), {"type": "Image", "color": "#2B1A12F2"}], [
        text("Header", [800, 60], [0, 220], "比赛结束", 44, "#FFE08AFF", bold=True),
        image("Avatar", [120, 120], [-300, 110], "#8A6A50FF"),
        text("Nickname", [400, 44], [-30, 130], "", 32, "#FFFFFFFF", align=3, bold=True),
        text("MatchName", [400, 36], [-30, 84], "", 26, "#E8C890FF", align=3),
        text("RankCaption", [300, 36], [0, 20], "最终排名", 26, "#C9B090FF"),
        text("RankText", [300, 80], [0, -30], "", 72, "#FFD200FF", bold=True),
        node("Items", [rt([800, 140], [0, -150])], [item_list(N + "/Items", "List", [800, 130], [0, 0])],
             active=False),
        text("Time", [500, 30], [0, -240], "", 22, "#B0A090FF")], active=False)
    finals = node("Finals", [rt([980, 600], [0, 30])], [
        image("Paper", [900, 560], [0, 0], "#F4E6C4FF", [
            text("TitleText", [600, 60], [0, 200], "", 46, "#C66A00FF", bold=True, active=False)]),
        skeleton("PaperAni", [900, 560], [0, 0],
                 {"guanjun1": (1.0, "冠军"), "guanjun2": (1.0, ""), "yajun1": (1.0, "亚军"),
                  "yajun2": (1.0, ""), "jijun1": (1.0, "季军"), "jijun2": (1.0, "")}, color="#F4E6C4FF"),
        image("Cup", [110, 110], [0, 200], "#E0B040FF", active=False),
        text("Content", [820, 220], [0, 40], "", 32, "#5A3A1EFF"),
        item_list(F, "List", [800, 130], [0, -130]),
        node("CountBox", [rt([160, 80], [360, 200]), {"type": "Image", "color": "#C66A00FF", "raycastTarget": False}], [
            text("Caption", [160, 30], [0, 20], "冠军次数", 20, "#FFFFFFFF"),
            text("Count", [160, 40], [0, -14], "", 32, "#FFFFFFFF", bold=True)], active=False),
        text("NameAndTime", [600, 60], [0, -235], "", 22, "#7A5A3EFF")], active=False)
    buttons = node("Buttons", [rt([900, 80], [0, -320])], [
        button("Share", [220, 70], [-260, 0], "分享", "#3D9A5AFF", 30),
        button("Replay", [220, 70], [0, 0], "看牌", "#3D6FD1FF", 30),
        button("Return", [220, 70], [260, 0], "返回大厅", "#E39B2EFF", 30)])
    return window_root("CompetitionRankAwardWindow", script,
                       [image("Mask", [0, 0], None, "#000000B0", ray=True, amin=[0, 0], amax=[1, 1]),
                        normal, finals, buttons])

# ---- Competition banner and waiting room in the table scene --------------------------------
def banner():
    B = "Canvas/Overlay/CompetitionRoomInfo"
    W = B + "/Waiting/Container"
    script = {"type": "UICompetitionRoomInfo", "Rank": B + "/RankBox/Rank",
              "Eliminate": B + "/RoomInfo/Eliminate", "CompetitionInfo": B + "/CompetitionInfo",
              "XLInfo": B + "/XLInfo", "XLRuleName": B + "/XLInfo/RuleName",
              "XLChangeCards": B + "/XLInfo/Cards", "MahjongCount": B + "/RoomInfo/Count",
              "GameType": B + "/RoomInfo/GameType", "BaseScore": B + "/RoomInfo/BaseScore",
              "MatchName": B + "/RoomInfo/MatchName", "MatchNameTitle": B + "/MatchNameTitle",
              "InfoBoard": B + "/InfoBoard", "WaitingInfo": B + "/Waiting",
              "MainInfoText": B + "/InfoBoard/Main", "InfoText": B + "/InfoBoard/Info",
              "StartAni": B + "/StartAni", "RankButton": B + "/RankBox",
              "RoomInfoContainer": B + "/RoomInfo"}
    tiles = [node("T%d" % i, [rt([34, 46], [(i - 1) * 36, 0]),
                              {"type": "UIMahjong", "View": B + "/XLInfo/Cards/T%d" % i}, 
                              {"type": "Image", "color": "#FFFFFFFF", "raycastTarget": False}])
             for i in range(3)]
    for t in tiles:
        t["components"][1]["View"] = t["components"][1]["View"]
    # The two boxes in the top left corner stop short of the top seat's panel and its place
    # badge. Their pivot is their centre: the banner sets the tile count's x from it.
    room = node("RoomInfo", [rt([264, 120], [152, -80], amin=[0, 1], amax=[0, 1]),
                             {"type": "Image", "color": "#00000066", "raycastTarget": False}], [
        text("GameType", [250, 30], [0, 42], "", 24, "#FFE08AFF", bold=True),
        text("BaseScore", [140, 26], [-60, 12], "", 20, "#FFFFFFFF"),
        text("Count", [60, 26], [80, 12], "", 20, "#FFFFFFFF"),
        text("Eliminate", [140, 26], [-60, -18], "", 20, "#FFFFFFFF"),
        text("MatchName", [250, 26], [0, -46], "", 18, "#C9D6F0FF")], active=False)
    xl = node("XLInfo", [rt([264, 56], [152, -174], amin=[0, 1], amax=[0, 1]),
                         {"type": "Image", "color": "#00000055", "raycastTarget": False}], [
        text("RuleName", [250, 40], [0, 0], "换三张", 24, "#FFFFFFFF"),
        node("Cards", [rt([120, 50], [0, 0]), {"type": "UIMahjongList"}], tiles, active=False)],
        active=False)
    waiting = node("Waiting", [rt(**FILL), {"type": "UICompetitionWaitingInfo",
                                            "GameName": W + "/GameName", "CountDown": W + "/CountDown",
                                            "InfoText": W + "/InfoText", "LevelIcon": W + "/Level",
                                            "Container": W, "ItemList1": W + "/Prize1/List",
                                            "ItemList2": W + "/Prize2/List", "ItemList3": W + "/Prize3/List"}], [
        # Below the exchange box and between the side seats' panels at 1334x750.
        node("Container", [rt([880, 500], [0, -85]), {"type": "Image", "color": "#101C3AE8"}], [
            text("GameName", [700, 70], [20, 200], "", 40, "#FFE08AFF", bold=True),
            image("Level", [80, 40], [-380, 200], "#C8452BFF"),
            text("InfoText", [760, 36], [0, 145], "", 26, "#FFFFFFFF"),
            *[node("Prize%d" % k, [rt([270, 200], [(k - 2) * 285, 10]),
                                   {"type": "Image", "color": "#00000055", "raycastTarget": False}], [
                text("Place", [270, 40], [0, 76], ["冠军", "亚军", "季军"][k - 1], 28, "#FFD200FF", bold=True),
                item_list(W + "/Prize%d" % k, "List", [260, 130], [0, -20], cell=(90, 110))])
              for k in (1, 2, 3)],
            text("CountDown", [820, 90], [0, -170], "", 32, "#FFFFFFFF")])], active=True)
    return node("CompetitionRoomInfo", [rt(**FILL), script], [
        room, xl,
        # Right of the top seat's panel, left of the signal icon.
        text("CompetitionInfo", [480, 40], [85, -24], "", 24, "#FFFFFFFF", amin=[0.5, 1], amax=[0.5, 1], pivot=[0.5, 1]),
        # Under the take-over button, clear of the clock and the signal icon.
        node("RankBox", [rt([240, 56], [-15, -70], amin=[1, 1], amax=[1, 1], pivot=[1, 1]),
                         {"type": "Image", "color": "#00000077"}, {"type": "Button"}], [
            text("Rank", [230, 50], [0, 0], "", 26, "#FFFFFFFF", bold=True)], active=False),
        text("MatchNameTitle", [900, 70], [0, -60], "", 44, "#FFE08AFF", bold=True,
             amin=[0.5, 1], amax=[0.5, 1], pivot=[0.5, 1], active=False),
        node("InfoBoard", [rt([900, 200], [0, 60]), {"type": "Image", "color": "#101C3AE0", "raycastTarget": False}], [
            text("Main", [880, 90], [0, 40], "", 40, "#FFE08AFF", bold=True),
            text("Info", [880, 50], [0, -50], "", 28, "#FFFFFFFF")], active=False),
        skeleton("StartAni", [700, 200], [0, 60], {"BSKS": (2.0, "比赛开始")}),
        waiting])

def competition_scene():
    with open("assets/bundles/scenes/gametable/GameTable.scene", encoding="utf-8") as f:
        scene = json.load(f)
    scene = copy.deepcopy(scene)
    canvas = scene["nodes"][0]
    overlay = next(c for c in canvas["children"] if c["name"] == "Overlay")
    overlay["children"] = [c for c in overlay["children"] if c["name"] != "CompetitionRoomInfo"]
    overlay["children"].insert(0, banner())
    folder = "assets/bundles/scenes/gametablecompetition"
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "GameTableCompetition.scene"), "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False)
        f.write("\n")

if __name__ == "__main__":
    write_window("CompetitionWaitingPanel", waiting_panel())
    write_window("CompetitionRankAwardWindow", award_window())
    competition_scene()
