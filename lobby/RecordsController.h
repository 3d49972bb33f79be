#pragma once

#include "core/SingletonStore.h"
#include "core/StandInActions.h"

namespace dova {

/// Game records and replays. Until its features are built it only takes its action keys.
class RecordsController : public SingletonStore<RecordsController> {
private:
    friend class SingletonStore<RecordsController>;
    RecordsController() {
        RegisterStandInActions(Store::Root(), this,
                               {"record.get.records", "record.get.recordRounds",
                                "record.get.rounds", "record.download.replay", "record.replay"});
    }
};

}  // namespace dova
