/*
 * Holds the current rule and the random generator in function-local statics, created on first use,
 * and answers with neutral values while no rule is set.
 */
#include "table/TableRule.h"

#include "board/BoardInfo.h"
#include "rules/Rule.h"

namespace dova {

namespace {
std::shared_ptr<const Rule>& CurrentRule() {
    static std::shared_ptr<const Rule> rule;
    return rule;
}
std::mt19937& Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}
}  // namespace

void TableRule::Set(std::shared_ptr<const Rule> rule) {
    CurrentRule() = std::move(rule);
}

const Rule* TableRule::Current() {
    return CurrentRule().get();
}

int TableRule::LaiziCode() {
    return Current() ? Current()->LaiziCode : 0;
}

CardType TableRule::ExcludeType() {
    return Current() ? Current()->ExcludeType : CardType::Unknown;
}

std::string TableRule::GameType() {
    return BoardInfo::GameType().value_or("");
}

int TableRule::RandomIndex(int count) {
    // A count of 1 draws no number, so it does not advance a seeded sequence; a count of 4 draws
    // from 0 to 3.
    if (count <= 1) return 0;
    return std::uniform_int_distribution<int>(0, count - 1)(Random());
}

void TableRule::Seed(unsigned seed) {
    Random().seed(seed);
}

}  // namespace dova
