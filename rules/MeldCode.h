#pragma once

namespace dova {

/// Family of a JSON meld object of the table message, given by the hundreds of its "type".
enum class MeldFamily { Other, Run, Triplet, Kong, WinEntry };

/// Reading of the numeric "type" of the table message's meld objects.
struct MeldCode {
    static constexpr MeldFamily Family(long long type) noexcept {
        if (type >= 100 && type <= 199) return MeldFamily::Run;
        if (type >= 200 && type <= 299) return MeldFamily::Triplet;
        if (type >= 300 && type <= 399) return MeldFamily::Kong;
        if (type >= 400 && type <= 499) return MeldFamily::WinEntry;
        return MeldFamily::Other;
    }
    /// 100-199: a run.
    static constexpr bool IsRun(long long type) noexcept { return Family(type) == MeldFamily::Run; }
    /// 200-299: a group of three.
    static constexpr bool IsTriplet(long long type) noexcept {
        return Family(type) == MeldFamily::Triplet;
    }
    /// 300-399: a kong.
    static constexpr bool IsKong(long long type) noexcept {
        return Family(type) == MeldFamily::Kong;
    }
    /// 400-499: a win entry, whose single tile is in "card".
    static constexpr bool IsWinEntry(long long type) noexcept {
        return Family(type) == MeldFamily::WinEntry;
    }
    /// The concealed kong, which scores more than the others in some rule sets.
    static constexpr long long kConcealedKong = 301;
};

}  // namespace dova
