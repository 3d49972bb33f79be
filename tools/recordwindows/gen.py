#!/usr/bin/env python3
"""Writes the templates of the records, rankings, profile and honour windows under
assets/bundles/window/ (run from the repository root). Plain JSON; this script only keeps the
many rectangles consistent."""
import os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from windowlayout import rt, node, FILL, image, text, write  # noqa: E402

BROWN, RED, GOLD, WHITE = "#5A3A1EFF", "#B5462AFF", "#FFE08AFF", "#FFFFFFFF"

def button(name, size, pos, caption, color="#E39B2EFF", font=26, active=True, children=None):
    kids = [node("Label", [rt(**FILL), {"type": "Text", "text": caption, "fontSize": font,
                                         "alignment": 4, "color": WHITE, "bold": True,
                                         "raycastTarget": False}])] if caption else []
    return node(name, [rt(size, pos), {"type": "Image", "color": color}, {"type": "Button"}],
                kids + (children or []), active)

def close_button():
    return node("Close", [rt([64, 64], [-6, -6], [1, 1], [1, 1], [1, 1]),
                          {"type": "Image", "color": "#8B4513FF"}, {"type": "Button"}],
                [text("X", [64, 64], None, "×", 44, WHITE)])

def bar(name, size, pos, color="#E3B22EFF", active=True):
    return node(name, [rt(size, pos), {"type": "Image", "color": color, "imageType": 3,
                                       "fillMethod": 0, "fillAmount": 0, "raycastTarget": False}],
                active=active)

def grid(name, path, size, pos, cell, column=1, spacing=(0, 8), horizontal=False):
    w, h = size
    return node(name, [rt(size, pos), {"type": "RectMask2D"},
                       {"type": "ScrollRect", "content": path + "/Content", "horizontal": horizontal,
                        "vertical": not horizontal},
                       {"type": "UIGrid", "CellTemplate": path + "/" + cell["name"], "Column": column,
                        "Spacing": list(spacing), "Scroll": path, "MaskWidth": w, "MaskHeight": h}],
                [node("Content", [rt([w, 0], [0, 0], [0.5, 1], [0.5, 1], [0.5, 1])]),
                 dict(cell, active=False)])

def window(name, script, panel_children, size=(960, 600), deps=("atlas/common",)):
    tpl = {"name": name,
           "components": [rt(**FILL), {"type": "CanvasGroup"},
                          {"type": "UIWindow", "Container": "Panel", "ShowFromScale": [0.9, 0.9, 1],
                           "HideToScale": [0.95, 0.95, 1], "Duration": 0.2, "Monopolize": True},
                          script],
           "children": [node("Dim", [rt(**FILL), {"type": "Image", "color": "#00000099"}]),
                        node("Panel", [rt(list(size)), {"type": "Image", "color": "#F4E9D2FF"}],
                             panel_children)]}
    write(name, tpl, deps)

def header(title, width=960, height=600):
    return [image("Header", [width, 76], [0, height / 2 - 38], "#C8873AFF"),
            text("Title", [width - 200, 76], [0, height / 2 - 38], title, 32, WHITE, 4, True),
            close_button()]

P = "Panel/"
ITEM_DEPS = ("atlas/common", "atlas/itematlas")

# ---- RecordsWindow ----------------------------------------------------------------------------
R = P + "List/Row"
record_row = node("Row", [rt([900, 96]), {"type": "Image", "color": "#EADBBFFF"}, {"type": "Button"},
                          {"type": "UIRecordItem", "Game": R + "/Game", "Time": R + "/Time",
                           "Players": R + "/Players"}], [
    text("Game", [440, 40], [-220, 22], "", 28, RED, 3, True),
    text("Time", [300, 40], [230, 22], "", 22, "#8A6A4AFF", 5),
    text("Players", [860, 40], [0, -24], "", 22, BROWN, 3),
    text("More", [60, 40], [420, 22], "›", 34, "#8A6A4AFF")])
window("RecordsWindow", {"type": "UIRecordsWindow", "Grid": P + "List", "Empty": P + "Empty",
                         "CloseBtn": P + "Close"},
       header("战绩") + [grid("List", P + "List", [920, 500], [0, -40], record_row),
                       text("Empty", [600, 60], [0, -40], "还没有对局记录，快去打一局吧", 28,
                            "#8A6A4AFF", active=False)])

# ---- RecordRoundsWindow -----------------------------------------------------------------------
D = P + "List/Row"
round_row = node("Row", [rt([900, 96]), {"type": "Image", "color": "#EADBBFFF", "raycastTarget": False},
                         {"type": "UIRecordRoundItem", "Round": D + "/Round", "Scores": D + "/Scores",
                          "State": D + "/State", "DownloadBtn": D + "/Download",
                          "ReplayBtn": D + "/Replay"}], [
    text("Round", [160, 96], [-360, 0], "", 28, RED, 4, True),
    text("Scores", [500, 96], [-20, 0], "", 22, BROWN, 3),
    text("State", [180, 40], [350, 0], "", 22, "#8A6A4AFF"),
    button("Download", [150, 60], [350, 0], "下载", "#3A7BC8FF", active=False),
    button("Replay", [150, 60], [350, 0], "回放", "#27A35AFF", active=False)])
window("RecordRoundsWindow", {"type": "UIRecordRoundsWindow", "Grid": P + "List",
                              "Title": P + "Title", "CloseBtn": P + "Close"},
       header("对局详情") + [grid("List", P + "List", [920, 500], [0, -40], round_row)])

# ---- RankWindow -------------------------------------------------------------------------------
K = P + "List/Row"
rank_row = node("Row", [rt([860, 64]), {"type": "Image", "color": "#EADBBFFF", "raycastTarget": False},
                        {"type": "UIRankItem", "Number": K + "/Number", "Name": K + "/Name",
                         "Score": K + "/Score"}], [
    text("Number", [100, 64], [-370, 0], "", 30, RED, 4, True),
    text("Name", [400, 64], [-90, 0], "", 26, BROWN, 3),
    text("Score", [260, 64], [290, 0], "", 26, "#B07A2EFF", 5, True)])
window("RankWindow", {"type": "UIRankWindow", "Grid": P + "List", "MyNumber": P + "Mine/Number",
                      "MyName": P + "Mine/Name", "MyScore": P + "Mine/Score", "MoreBtn": P + "More",
                      "CloseBtn": P + "Close", "Key": "cash"},
       header("金币排行榜") + [
           grid("List", P + "List", [880, 370], [0, 35], rank_row, spacing=(0, 6)),
           node("Mine", [rt([880, 70], [0, -200]), {"type": "Image", "color": "#C8873A55",
                                                    "raycastTarget": False}], [
               text("Number", [120, 70], [-370, 0], "", 26, RED, 4, True),
               text("Name", [400, 70], [-90, 0], "", 26, BROWN, 3, True),
               text("Score", [260, 70], [290, 0], "", 26, "#B07A2EFF", 5, True)]),
           button("More", [220, 56], [0, -267], "查看更多")])

# ---- UserInfoWindow ---------------------------------------------------------------------------
F = P + "Frames/Cell"
frame_cell = node("Cell", [rt([120, 120]), {"type": "Image", "color": "#EADBBFFF"}, {"type": "Button"},
                           {"type": "AvatarFrameItem", "Icon": F + "/Icon", "CheckMark": F + "/Check",
                            "itemAtlas": "ItemAtlas"}], [
    image("Icon", [100, 100], [0, 0], WHITE),
    image("Check", [40, 40], [40, -40], "#27A35AFF", [text("V", [40, 40], None, "✓", 30, WHITE)],
          active=False)])
window("UserInfoWindow", {"type": "UIUserInfo", "Phone": P + "Phone/Value", "BtnID": P + "Real/Bind",
                          "ConfirmID": P + "Real/Bound", "Grid": P + "Frames",
                          "Nickname": P + "Nickname", "Uid": P + "Uid", "Avatar": P + "Avatar",
                          "CopyBtn": P + "Copy", "RenameBtn": P + "Rename", "AvatarBtn": P + "ChangeAvatar",
                          "RecordsBtn": P + "Records", "CloseBtn": P + "Close"},
       header("个人信息") + [
           image("Avatar", [150, 150], [-340, 130], "#5B7FA6FF"),
           button("ChangeAvatar", [150, 44], [-340, 28], "换头像", "#3A7BC8FF", 22),
           text("Nickname", [380, 50], [-30, 180], "", 32, BROWN, 3, True),
           button("Rename", [110, 44], [240, 180], "改名", "#E39B2EFF", 22),
           text("Uid", [300, 40], [-70, 125], "", 24, "#8A6A4AFF", 3),
           button("Copy", [110, 44], [240, 125], "复制", "#8E44ADFF", 22),
           node("Phone", [rt([600, 40], [50, 70])], [
               text("Label", [140, 40], [-230, 0], "手机号:", 24, BROWN, 3),
               text("Value", [400, 40], [40, 0], "", 24, BROWN, 3)]),
           node("Real", [rt([600, 44], [50, 20])], [
               text("Label", [140, 44], [-230, 0], "实名认证:", 24, BROWN, 3),
               button("Bind", [140, 44], [-70, 0], "去认证", "#D0342CFF", 22),
               text("Bound", [140, 44], [-70, 0], "已认证", 24, "#27A35AFF", 3, True, active=False)]),
           text("FramesTitle", [300, 36], [-300, -40], "我的头像框", 24, RED, 3, True),
           grid("Frames", P + "Frames", [880, 130], [0, -125], frame_cell, column=6, spacing=(16, 0)),
           button("Records", [220, 60], [0, -250], "我的战绩", "#27A35AFF")],
       deps=ITEM_DEPS)

# ---- UserRenameWindow -------------------------------------------------------------------------
window("UserRenameWindow", {"type": "UIUserRename", "Input": P + "Name", "cnCardNumber": P + "Cards",
                            "ConfirmBtn": P + "Confirm", "BuyBtn": P + "Buy", "CloseBtn": P + "Close"},
       header("修改昵称", 700, 420) + [
           node("Name", [rt([520, 70], [0, 60]), {"type": "Image", "color": WHITE},
                         {"type": "InputField", "textComponent": P + "Name/Text",
                          "placeholder": P + "Name/Placeholder", "characterLimit": 12}], [
               text("Text", [490, 70], None, "", 28, BROWN, 3),
               text("Placeholder", [490, 70], None, "请输入新昵称(最多12个字)", 26, "#B0A090FF", 3)]),
           text("Cards", [500, 44], [-60, -20], "", 24, BROWN, 3, rich=True),
           button("Buy", [110, 44], [260, -20], "购买", "#8E44ADFF", 22),
           button("Confirm", [220, 64], [0, -120], "确定")],
       size=(700, 420), deps=ITEM_DEPS)

# ---- UserChangeAvatarWindow -------------------------------------------------------------------
A = P + "List/Cell"
avatar_cell = node("Cell", [rt([130, 130]), {"type": "Image", "color": "#EADBBFFF"}, {"type": "Button"},
                            {"type": "UIUserChangeAvatarItem", "Avatar": A + "/Avatar", "Lock": A + "/Lock",
                             "Using": A + "/Using", "CD": A + "/Time/Text", "WechatMark": A + "/Wechat",
                             "SlectMark": A + "/Select"}], [
    image("Select", [136, 136], [0, 0], "#E39B2EFF", active=False),
    image("Avatar", [120, 120], [0, 0], "#5B7FA6FF"),
    image("Lock", [40, 40], [42, 42], "#000000AA", [text("L", [40, 40], None, "锁", 22, WHITE)], active=False),
    image("Using", [70, 30], [-30, 48], "#27A35AFF", [text("L", [70, 30], None, "使用中", 18, WHITE)],
          active=False),
    image("Wechat", [40, 30], [-45, -48], "#2AAE67FF", [text("L", [40, 30], None, "微", 18, WHITE)],
          active=False),
    node("Time", [rt([90, 28], [20, -48]), {"type": "Image", "color": "#00000099", "raycastTarget": False}],
         [text("Text", [90, 28], None, "", 18, WHITE)], active=False)])
window("UserChangeAvatarWindow", {"type": "UIUserChangeAvatar", "Avatar": P + "Big", "PayInfo": P + "Pay",
                                  "CostIcon": P + "Pay/Icon", "Cost": P + "Pay/Cost", "Desc": P + "Desc",
                                  "Grid": P + "List", "ItemAtlas": "ItemAtlas", "ChangeCount": P + "Count",
                                  "BtnUse": P + "Use", "DescBtn": P + "DescBtn", "CloseBtn": P + "Close"},
       header("更换头像") + [
           image("Big", [200, 200], [-330, 100], "#5B7FA6FF"),
           node("Pay", [rt([220, 44], [-330, -30])], [
               image("Icon", [40, 40], [-60, 0], WHITE),
               text("Cost", [150, 44], [40, 0], "", 26, RED, 3, True)], active=False),
           text("Count", [280, 70], [-330, -40], "", 22, "#8A6A4AFF", rich=True),
           button("Use", [200, 60], [-330, -130], "使用", "#27A35AFF", active=False),
           button("DescBtn", [44, 44], [-200, 180], "?", "#8A6A4AFF", 26),
           node("Desc", [rt([300, 160], [-280, 60]), {"type": "Image", "color": "#000000DD",
                                                       "raycastTarget": False}],
                [text("Text", [280, 150], None, "免费头像每天可更换3次；\n付费头像购买后在有效期内可随时使用。",
                      20, WHITE, 3)], active=False),
           grid("List", P + "List", [580, 470], [150, -45], avatar_cell, column=4, spacing=(12, 12))],
       deps=ITEM_DEPS)

# ---- HonorWindow ------------------------------------------------------------------------------
def tab(name, caption, x, on):
    path = P + "Tabs/" + name
    return node(name, [rt([200, 56], [x, 0]), {"type": "Image", "color": "#D8C4A0FF"},
                       {"type": "Toggle", "isOn": on, "group": P + "Tabs", "graphic": path + "/Mark"}], [
        image("Mark", [200, 56], None, "#C8873AFF", active=on),
        text("L", [200, 56], None, caption, 24, BROWN, 4, True)])

W = P + "Luck/"
def week_line(name, caption, y):
    return node(name, [rt([600, 56], [0, y])], [
        text("Caption", [260, 56], [-170, 0], caption, 26, WHITE, 3),
        image("State", [36, 36], [10, 0], "#FFFFFF33"),
        text("Value", [200, 56], [150, 0], "", 28, BROWN, 3, True, rich=True)])
luck = node("Luck", [rt([920, 440], [0, -70]), {"type": "Image", "color": "#3A2A1AF2", "raycastTarget": False},
                    {"type": "UIWeekHonorInfo",
            "LuckCardNum": W + "Luck/Value", "LuckCardNumState": W + "Luck/State",
            "MastScore": W + "Master/Value", "MastScoreState": W + "Master/State",
            "FinalTimes": W + "Finals/Value", "FinalTimesState": W + "Finals/State",
            "AwardTimes": W + "Awards/Value", "AwardTimesState": W + "Awards/State",
            "HonorName": W + "Best/Value", "RankPercent": W + "Lead/Value"}], [
    week_line("Luck", "本周幸运卡变化", 170), week_line("Master", "本周大师分变化", 110),
    week_line("Finals", "本周进入决赛", 50), week_line("Awards", "本周进入奖励圈", -10),
    node("Best", [rt([600, 56], [0, -80])], [text("Caption", [260, 56], [-170, 0], "本周最高荣誉", 26, WHITE, 3),
                                              text("Value", [300, 56], [110, 0], "", 28, GOLD, 3, True)]),
    node("Lead", [rt([600, 56], [0, -140])], [text("Caption", [260, 56], [-170, 0], "击败玩家", 26, WHITE, 3),
                                               text("Value", [300, 56], [110, 0], "", 28, GOLD, 3, True)])],
            active=False)

L = P + "Level/"
C = L + "Grid/Cell"
level_cell = node("Cell", [rt([420, 90]), {"type": "Image", "color": "#EADBBFFF"},
                           {"type": "UIHonorLevelItem", "Icon": C + "/Icon", "Name": C + "/Name",
                            "Time": C + "/Time", "ProgressText": C + "/Bar/Text", "Lock": C + "/Lock",
                            "Progress": C + "/Bar/Fill", "Select": C}], [
    image("Icon", [70, 70], [-165, 0], "#B07A2EFF"),
    text("Name", [200, 40], [-20, 18], "", 26, RED, 3, True),
    text("Time", [220, 30], [-10, -22], "", 20, "#8A6A4AFF", 3),
    node("Bar", [rt([120, 22], [140, -22])],
         [bar("Fill", [120, 22], None), text("Text", [120, 22], None, "", 16, WHITE)]),
    image("Lock", [36, 36], [180, 22], "#00000088", [text("L", [36, 36], None, "锁", 18, WHITE)], active=False)])
# Each level cell is its own toggle in the list's group.
level_cell["components"].insert(2, {"type": "Toggle", "isOn": False, "group": L + "Grid",
                                    "graphic": C + "/Selected"})
level_cell["children"].insert(0, image("Selected", [426, 96], None, "#E39B2EFF", active=False))
reward = node("Reward", [rt([90, 90]), {"type": "Image", "color": "#EADBBFFF", "raycastTarget": False}], [
    image("icon", [64, 64], [0, 8], WHITE),
    text("Amount", [90, 24], [0, -32], "", 18, RED)], active=False)
level_grid = grid("Grid", L + "Grid", [440, 430], [-235, 0], level_cell, spacing=(0, 8))
level_grid["components"].append({"type": "ToggleGroup"})
level = node("Level", [rt([920, 440], [0, -70]), {"type": "UIHonorLevelList", "Grid": L + "Grid",
             "CurHonor": L + "Detail/Name", "CurHonorIcon": L + "Detail/Icon", "Time": L + "Detail/Valid",
             "Condition": L + "Detail/Condition", "ProgressText": L + "Detail/Normal/Bar/Text",
             "Progress": L + "Detail/Normal/Bar/Fill", "NormalObject": L + "Detail/Normal",
             "ShareObject": L + "Detail/Share", "RewardTitle": L + "Detail/RewardTitle",
             "AwardContent": L + "Detail/Rewards/Content", "Scroll": L + "Detail/Rewards",
             "ItemTamplate": L + "Detail/Reward", "ItemAtlas": "ItemAtlas"}], [
    level_grid,
    node("Detail", [rt([440, 430], [235, 0]), {"type": "Image", "color": "#EADBBFFF", "raycastTarget": False}], [
        image("Icon", [100, 100], [-150, 140], "#B07A2EFF"),
        text("Name", [260, 50], [60, 160], "", 32, RED, 3, True),
        text("Valid", [260, 36], [60, 115], "", 22, "#8A6A4AFF", 3),
        text("Condition", [400, 60], [0, 50], "", 24, BROWN, 3),
        node("Normal", [rt([400, 40], [0, -5])], [
            node("Bar", [rt([300, 26], [-40, 0]), {"type": "Image", "color": "#00000033", "raycastTarget": False}],
                 [bar("Fill", [300, 26], None), text("Text", [300, 26], None, "", 18, WHITE)])]),
        node("Share", [rt([400, 50], [0, -5])], [button("Btn", [200, 50], None, "炫耀一下", "#E0602AFF", 22)],
             active=False),
        text("RewardTitle", [400, 36], [0, -55], "荣誉奖励", 24, RED, 3, True),
        node("Rewards", [rt([400, 110], [0, -140]), {"type": "RectMask2D"},
                         {"type": "ScrollRect", "content": L + "Detail/Rewards/Content", "horizontal": False,
                          "vertical": False}],
             [node("Content", [rt([295.9, 100]), {"type": "HorizontalLayoutGroup", "spacing": 12,
                                                 "childAlignment": 4}])]),
        reward])])

H = P + "Champion/"
E = H + "Grid/Cell"
champion_cell = node("Cell", [rt([880, 70]), {"type": "Image", "color": "#EADBBFFF"}, {"type": "Button"},
                              {"type": "UIChampionItem", "Check": E + "/Check", "Name": E + "/Name",
                               "Time": E + "/Time"}], [
    node("Check", [rt([44, 44], [-400, 0]), {"type": "Image", "color": WHITE},
                   {"type": "Toggle", "isOn": False, "graphic": E + "/Check/Mark"}],
         [image("Mark", [32, 32], None, "#27A35AFF")], active=False),
    text("Name", [520, 70], [-90, 0], "", 26, RED, 3, True),
    text("Time", [220, 70], [320, 0], "", 22, "#8A6A4AFF", 5)])
champion = node("Champion", [rt([920, 440], [0, -70]), {"type": "UIChampionList", "Grid": H + "Grid",
                "EditBtn": H + "Edit", "DeleteBtn": H + "Delete", "CancelBtn": H + "Cancel", "Empty": H + "Empty"}], [
    grid("Grid", H + "Grid", [900, 360], [0, 35], champion_cell),
    text("Empty", [600, 60], [0, 40], "还没有获得过锦标赛冠军", 26, "#8A6A4AFF", active=False),
    button("Edit", [160, 52], [360, -192], "编辑", "#8A6A4AFF", 22),
    button("Delete", [160, 52], [360, -192], "删除", "#D0342CFF", 22, active=False),
    button("Cancel", [160, 52], [180, -192], "取消", "#8A6A4AFF", 22, active=False)], active=False)

window("HonorWindow", {"type": "UIHonorMain", "WeeklyInfo": P + "Luck", "LevelList": P + "Level",
                       "ChampionList": P + "Champion", "LuckGo": P + "Luck", "LevelGo": P + "Level",
                       "ChampionGo": P + "Champion", "LuckToggle": P + "Tabs/Luck",
                       "LevelToggle": P + "Tabs/Level", "ChampionToggle": P + "Tabs/Champion",
                       "CloseBtn": P + "Close"},
       header("荣誉") + [node("Tabs", [rt([660, 56], [0, 190]), {"type": "ToggleGroup"}], [
           tab("Luck", "本周战况", -220, False), tab("Level", "荣誉等级", 0, True),
           tab("Champion", "冠军头衔", 220, False)]), luck, level, champion],
       deps=ITEM_DEPS)

# ---- ChampionDetailWindow ---------------------------------------------------------------------
I = P + "Items/Cell"
window("ChampionDetailWindow", {"type": "UIChampionDetail", "Title": P + "Text", "ItemList": P + "Items",
                                "CloseBtn": P + "Close"},
       header("冠军详情", 760, 420) + [
           text("Text", [680, 90], [0, 90], "", 28, BROWN, 4, rich=True),
           node("Items", [rt([680, 150], [0, -60]), {"type": "HorizontalLayoutGroup", "spacing": 16,
                                                     "childAlignment": 4},
                          {"type": "UIItemList", "ItemTemplate": I}], [
               node("Cell", [rt([120, 150]), {"type": "Image", "color": "#E8D6B4FF"},
                             {"type": "BagItem", "Name": I + "/Name", "Icon": I + "/Icon", "IconPrefix": "",
                              "AmountFormat": "x{0}", "ItemAtlas": "ItemAtlas", "Amount": I + "/Amount"}], [
                   image("Icon", [86, 86], [0, 24], WHITE),
                   text("Name", [116, 26], [0, -35], "", 20, BROWN),
                   text("Amount", [116, 24], [0, -61], "", 20, RED)], active=False)])],
       size=(760, 420), deps=ITEM_DEPS)
