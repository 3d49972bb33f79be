#pragma once

namespace dova {

class DevServer;

/// The game records of the stand-in: every finished hand of every table becomes a round of the
/// person's record of that table (kept in the player store with the table messages he received,
/// encoded in the Pomelo protobuf form over a schema of their own), served by
/// "lobby.records.getRecords" (list and rounds forms) and "lobby.handler.getProtos", the replay
/// files on the gate at "/replays/r_{round}_{game}".
void RegisterRecordRoutes(DevServer& server);

}  // namespace dova
