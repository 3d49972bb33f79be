#pragma once

namespace dova {

/// The pose of a tile on the 3D table, applied to its model child.
enum class MjState : int {
    NotInit = 0,
    Stand = 1,            ///< standing on its long edge
    Front = 2,            ///< lying face up
    Back = 3,             ///< lying face down
    HorizontalFront = 4,  ///< lying face up, turned a quarter (crosswise)
    HorizontalBack = 5,   ///< lying face down, turned a quarter
};

}  // namespace dova
