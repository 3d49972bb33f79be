#!/usr/bin/env python3
"""Writes the gallery samples of the records, rankings, profile and honour windows (run from the
repository root after gen.py)."""
import json, os

def write(name, samples):
    path = os.path.join("assets/bundles/window", name.lower(), name + ".sample.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(samples, f, ensure_ascii=False, indent=1)
        f.write("\n")

ITEMS = {"cash": {"key": "cash", "name": "金币", "icon": "cash", "unit": "个", "order": 1},
         "luckCard": {"key": "luckCard", "name": "幸运卡", "icon": "luckCard", "unit": "张", "order": 3},
         "cnCard": {"key": "cnCard", "name": "改名卡", "icon": "cnCard", "unit": "张", "order": 8},
         "headFrame_gold": {"key": "headFrame_gold", "name": "金色头像框", "icon": "headFrame1", "unit": "个", "order": 10},
         "headFrame_jade": {"key": "headFrame_jade", "name": "翡翠头像框", "icon": "headFrame2", "unit": "个", "order": 11}}
T0 = 1798617600000  # 2026-12-30 08:00 local-ish
players = [{"uid": 100001, "nickname": "游客100001", "portrait": "avatar_2", "isOwner": False, "score": 36},
           {"uid": 900001, "nickname": "电脑900001", "portrait": "", "isOwner": False, "score": -12},
           {"uid": 900002, "nickname": "电脑900002", "portrait": "", "isOwner": False, "score": 0},
           {"uid": 900003, "nickname": "电脑900003", "portrait": "", "isOwner": False, "score": -24}]
def rec(i, game, kind, t, scores):
    return {"_id": str(i), "type": kind, "game": game, "updatedAt": t,
            "config": {"game": game, "roomType": 2},
            "players": [dict(p, score=s) for p, s in zip(players, scores)]}
records = [rec(3, "xzdd", "gold", T0, [36, -12, 0, -24]),
           rec(2, "xlmj", "practice", T0 - 3600000, [-8, 16, -4, -4]),
           rec(1, "dztdh", "private", T0 - 86400000, [120, -40, -40, -40])]
write("RecordsWindow", [{"title": "three records: gold, practice and a friends' room",
                         "data": {"records": records}},
                        {"title": "no records yet", "variant": "empty", "data": {"records": []}}])

def rnd(n, state, scores):
    r = {"round": n, "replayState": state, "downloaded": state == 1,
         "players": [dict(p, score=s) for p, s in zip(players, scores)]}
    if state >= 0: r["replayId"] = "http://127.0.0.1:1/replays/r_%d_xzdd" % n
    return r
record = dict(records[0], rounds=[rnd(1, 1, [24, -8, 0, -16]), rnd(2, 0, [12, -4, 0, -8]),
                                  rnd(3, -1, [0, 0, 0, 0])])
write("RecordRoundsWindow", [{"title": "rounds: downloaded, to download, without replay", "data": record}])

entries = [{"uid": 900001 + i, "nickname": "雀友%d" % (i + 1), "score": 200000 - i * 7000, "number": i + 1}
           for i in range(10)]
write("RankWindow", [{"title": "the first page and the player's own line",
                      "store": {"ranks": {"cash": {"players": entries, "bottom": False, "page": 1,
                                                   "my": {"uid": 100001, "nickname": "游客100001",
                                                          "score": 20000, "number": 26}}}}}])

user = {"uid": 100001, "identity": {"phone": "13812345678", "idCard": ""},
        "social": {"nickname": "游客100001", "avatar": "", "headFrame": "headFrame1"},
        "items": {"headFrame_gold": {"amount": 1, "list": [{"amount": 1, "expiredAt": 0}]},
                  "headFrame_jade": {"amount": 1, "list": [{"amount": 1, "expiredAt": 0}]},
                  "cnCard": {"amount": 1, "list": [{"amount": 1}]}}}
write("UserInfoWindow", [{"title": "masked phone, not yet real-name bound, two head frames (one worn)",
                          "store": {"user": user, "resource": {"itemCfg": ITEMS}}},
                         {"title": "real-name bound", "variant": "bound",
                          "store": {"user": dict(user, identity={"phone": "13812345678", "idCard": "1101**********1234"}),
                                    "resource": {"itemCfg": ITEMS}}}])
write("UserRenameWindow", [{"title": "one rename card", "store": {"user": user, "resource": {"itemCfg": ITEMS}}},
                           {"title": "no rename card", "variant": "nocard",
                            "store": {"user": dict(user, items={}), "resource": {"itemCfg": ITEMS}}}])

avatars = [{"id": 1, "avatar": "", "use": 1, "free": 1, "own": 0},
           {"id": 2, "avatar": "", "use": 0, "free": 1, "own": 0},
           {"id": 3, "avatar": "", "use": 0, "free": 1, "own": 0},
           {"id": 4, "avatar": "", "use": 0, "free": 0, "own": 1, "expired": T0 + 5 * 86400000,
            "payments": [{"key": "cash", "amount": 3000}]},
           {"id": 5, "avatar": "", "use": 0, "free": 0, "own": 0, "payments": [{"key": "cash", "amount": 5000}]},
           {"id": 6, "avatar": "", "use": 0, "free": 0, "own": 0, "payments": [{"key": "cash", "amount": 8000}]}]
write("UserChangeAvatarWindow", [
    {"title": "the avatar in use selected, two free changes left",
     "store": {"user": user, "resource": {"itemCfg": ITEMS}},
     "data": {"avatarList": avatars, "freeChangeCount": 2, "freeChangeTotal": 3}},
    {"title": "a paid avatar selected: its price and the use button", "variant": "paid",
     "store": {"user": user, "resource": {"itemCfg": ITEMS}},
     "data": {"avatarList": avatars, "freeChangeCount": 0, "freeChangeTotal": 3},
     "actions": [{"key": "user.change.avatar.select", "context": avatars[4]}]}])

levels = []
names = ["初出茅庐", "小有名气", "雀坛新秀", "雀坛高手", "一代宗师", "雀神"]
for i, n in enumerate(names):
    held, working = i < 2, i == 2
    levels.append({"level": i + 1, "name": n, "isEffective": held, "nextLevelScore": 200 if working else 0,
                   "currentLevelScore": 150 if working else 0, "firstTimeDate": T0 - 86400000 * (6 - i) if held else 0,
                   "gainPlayerCount": 1000 // (i + 1), "valid": "永久有效", "condition": "累计获胜%d局" % (i * 10),
                   "reward": [{"key": "cash", "amount": 500 * (i + 1)}, {"key": "luckCard", "amount": i + 1}]})
info = {"weekly": {"luckCardChange": 5, "masterScoreChange": -3, "enterFinalCount": 0, "enterRewardCount": 2,
                   "leadingPct": 0.876, "maxLevelName": "小有名气"},
        "honorLevel": levels,
        "champion": [{"id": "c1", "name": "周末大奖赛", "time": T0 - 86400000, "rewards": [{"key": "cash", "amount": 100000}]},
                     {"id": "c2", "name": "天天话费赛", "time": T0 - 3 * 86400000, "rewards": [{"key": "luckCard", "amount": 5}]}]}
write("HonorWindow", [{"title": "the honour ladder: the level being worked on selected at 75%",
                       "store": {"resource": {"itemCfg": ITEMS}, "user": user},
                       "data": {"honorInfo": json.dumps(info, ensure_ascii=False)}},
                      {"title": "the week's summary", "variant": "week",
                       "store": {"resource": {"itemCfg": ITEMS}, "user": user},
                       "data": {"honorInfo": json.dumps(info, ensure_ascii=False), "tab": "luck"}},
                      {"title": "the titles won", "variant": "champion",
                       "store": {"resource": {"itemCfg": ITEMS}, "user": user},
                       "data": {"honorInfo": json.dumps(info, ensure_ascii=False), "tab": "champion"}}])
write("ChampionDetailWindow", [{"title": "a title won and its rewards",
                                "store": {"resource": {"itemCfg": ITEMS}, "user": user},
                                "data": info["champion"][0]}])
