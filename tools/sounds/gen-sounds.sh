#!/bin/sh
# Generates the client's voices (espeak-ng, Mandarin) and simple effects and music (sox) as
# bundle folders under OUT/bundles/sound/. Every file depends only on this script, so the build
# reruns it only when the script changes. Usage: gen-sounds.sh OUT
set -eu
out=${1:?usage: gen-sounds.sh OUT}
voice="$out/bundles/sound/voice"
effect="$out/bundles/sound/effect"
music="$out/bundles/sound/music"
tmp="$out/tmp"
rm -rf "$voice" "$effect" "$music" "$tmp"
mkdir -p "$voice" "$effect" "$music" "$tmp"

# The Mandarin voice that reads Latin letters as pinyin: the plain "cmn" voice of espeak-ng 1.51
# speaks its own tone digits in English ("yi one").
voice_name=cmn-latn-pinyin
# say NAME PITCH SPEED TEXT DIR: one spoken clip, leading and trailing silence trimmed.
say() {
    espeak-ng -v "$voice_name" -p "$2" -s "$3" -w "$tmp/raw.wav" "$4"
    sox -q "$tmp/raw.wav" -r 16000 -c 1 -b 16 "$5/$1.wav" \
        silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
}
# Two voices: male lower, female higher; the regional variant ("_local") speaks a little slower
# and lower, standing in for the dialect recordings.
both() {  # both NAME TEXT [DIR]
    dir=${3:-$voice}
    say "m_$1" 30 165 "$2" "$dir"
    say "f_$1" 80 175 "$2" "$dir"
    say "m_$1_local" 22 140 "$2" "$dir"
    say "f_$1_local" 70 150 "$2" "$dir"
}

# Tiles, named by their code: characters 11-19, dots 21-29, bamboo 31-39, winds 41-44,
# dragons 45-47, seasons 1-4, flowers 5-8.
numbers="一 二 三 四 五 六 七 八 九"
i=1; for n in $numbers; do both "1$i" "${n}万"; i=$((i + 1)); done
i=1; for n in $numbers; do both "2$i" "${n}筒"; i=$((i + 1)); done
i=1; for n in $numbers; do both "3$i" "${n}条"; i=$((i + 1)); done
both 41 "东风"; both 42 "南风"; both 43 "西风"; both 44 "北风"
both 45 "红中"; both 46 "发财"; both 47 "白板"
both 1 "春"; both 2 "夏"; both 3 "秋"; both 4 "冬"
both 5 "梅"; both 6 "兰"; both 7 "竹"; both 8 "菊"

# Melds and wins.
both chi "吃"; both peng "碰"; both gang "杠"; both angang "暗杠"
both hu "胡"; both zimo "自摸"; both buhua "补花"

# Quick-chat phrases (8 and 12 do not exist; the dialect 13 is stored as 12).
chat() {  # chat N MALE FEMALE
    say "m_chat_$1" 30 170 "$2" "$voice"; say "f_chat_$1" 80 180 "$3" "$voice"
    local_n=$1; [ "$1" = 13 ] && local_n=12
    say "m_chat_local_$local_n" 22 145 "$2" "$voice"
    say "f_chat_local_$local_n" 70 155 "$3" "$voice"
}
chat 1 "大家好，初次见面，还请多多关照，一起发财！" "大家好，初次见面，本姑娘有礼了！"
chat 2 "墨迹半天，鸡犬升天，快点出牌啊！" "快点出牌嘛！无尽的等待让本姑娘寂寞！"
chat 3 "土豪，你可真是有求必应，太厉害了！" "土豪，要什么您就给什么，求包养，爱你噢！"
chat 4 "看来今天要把通宵搞起，谁都不许跑！" "房都开好了，今晚谁走我跟谁急！"
chat 5 "4G不行就还wifi喽，有个好网络才能赢得多！" "一直看您在断线，叫人揪心啊！"
chat 6 "土豪留个联系方式呗，下回再凑一桌！" "额呵，土豪怎么联系啊，下回再约！"
chat 7 "你们好吵啊，还能不能让我安静的做个美男子呢！" "本姑娘如此闭月羞花，你们却把本姑娘吵成渣！"
chat 9 "呃，不好意思，我可能需要离开一会儿！" "哎呀，不好意思，我需要离开一会儿！"
chat 10 "各位，忽然有点急事儿，牌局解散可好？" "各位，忽然有点儿急事儿，牌局解散了吧！"
chat 11 "你们打个字来碰一下呗，不然我就胡七对了！" "哎呀，你们就不能打个来碰下么？对子都快发霉了！"
chat 13 "你们搞来搞去还让不让我打牌啊？" "哎呀，你们怎么忍心就让我酱油啦！"

# Announcements played with the table's effects.
say Peng 55 160 "碰" "$effect"; say Gang 55 160 "杠" "$effect"; say Hu 55 160 "胡了" "$effect"
say Zimo 55 160 "自摸" "$effect"; say QiDui 55 160 "七对" "$effect"
say QingPeng 55 160 "清碰" "$effect"; say DJKS 55 160 "对局开始" "$effect"
say XZDD 55 160 "血战到底" "$effect"; say v_start 55 160 "比赛开始" "$effect"
say v_gxjj 55 160 "恭喜晋级" "$effect"

# Synthesized effects.
fx() { name=$1; shift; sox -q -n -r 22050 -c 1 -b 16 "$effect/$name.wav" "$@"; }
fx Rain synth 2.5 pinknoise lowpass 3000 fade 0.3 2.5 0.8 vol 0.4
fx Wind synth 2.5 brownnoise tremolo 0.7 60 fade 0.4 2.5 0.8 vol 0.8
fx PlayCard_1 synth 0.06 square 900 fade 0 0.06 0.05 vol 0.5
fx CardAction synth 0.25 whitenoise bandpass 1500 800 fade 0 0.25 0.2 vol 0.5
fx popRanking synth 0.5 sine 880 sine 1320 fade 0 0.5 0.4 vol 0.5
fx win synth 0.9 sine 523:1046 fade 0 0.9 0.3 vol 0.5
for kind in pig duck flower block fight broom gun god; do
    case $kind in
        pig) f=180;; duck) f=600;; flower) f=1200;; block) f=300;;
        fight) f=250;; broom) f=800;; gun) f=120;; god) f=1000;;
    esac
    fx "$kind" synth 0.35 triangle "$f" fade 0 0.35 0.25 vol 0.5
done

# Music: short looping chord progressions, one per playlist clip.
tune() {  # tune NAME NOTES... (semitones from A4)
    name=$1; shift
    parts=""
    k=0
    for note in "$@"; do
        sox -q -n -r 22050 -c 1 -b 16 "$tmp/n$k.wav" synth 0.6 pluck "%$note" pluck "%$((note + 7))" \
            fade 0 0.6 0.3 vol 0.3
        parts="$parts $tmp/n$k.wav"; k=$((k + 1))
    done
    # shellcheck disable=SC2086
    sox -q $parts "$music/$name.wav"
}
tune Init_BGM -12 -8 -5 -10 -12 -8 -3 -5
tune Lobby_BGM2 -10 -5 -7 -3 -10 -5 -12 -7
tune competitionBGM -5 -5 0 -2 -5 -7 -9 -7
for game in xzdd xlmj dztdh gdmj hzmj; do
    tune "BackGround_$game" -12 -10 -8 -7 -5 -7 -8 -10
done
rm -rf "$tmp"
touch "$out/sounds.stamp"
