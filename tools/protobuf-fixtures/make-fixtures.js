// Writes the replay decoder's interop fixtures into tests/lobby/data/ with npm pomelo-protobuf
// 0.4.0: the schema in its parsed JSON form, the encoded bytes of each case and what the npm
// decoder reads back from them. Run from the repository root:
//   (cd tools/protobuf-fixtures && npm install --ignore-scripts) && node tools/protobuf-fixtures/make-fixtures.js
const fs = require('fs');
const path = require('path');
const protobuf = require('pomelo-protobuf');

const out = path.join(__dirname, '..', '..', 'tests', 'lobby', 'data');

// The original form; protobuf.parse turns it into the form the server hands out.
const source = {
  recordData: {
    'required string recordId': 1,
    'optional uInt32 round': 2,
    'repeated record records': 3,
    'optional sInt32 delta': 4,
    'repeated uInt32 dice': 5,
    'optional double rate': 6,
    'optional float ratio': 7,
    'repeated string names': 8,
    'optional summary summary': 9,
    'optional int32 base': 10,
    'message record': {
      'required uInt32 state': 1,
      'optional string gameType': 2,
      'repeated player players': 3,
      'optional uInt32 timestamp': 4,
      'message player': {
        'required uInt32 uid': 1,
        'repeated uInt32 cards': 2,
        'optional sInt32 score': 3,
        'optional uInt32 ready': 4,
        'repeated sInt32 changes': 5,
        'repeated float weights': 6,
      },
    },
  },
  'message summary': {
    'optional string title': 1,
    'repeated double totals': 2,
  },
};
const schema = protobuf.parse(source);

const cases = {
  full: {
    recordId: '5f1c_xzdd',
    round: 3,
    records: [
      {state: 20, gameType: 'xzdd', timestamp: 1767052800123,
       players: [{uid: 100001, cards: [11, 12, 13, 29, 0], score: -12, ready: 1,
                  changes: [-3, 0, 5, -2147483648, 2147483647], weights: [0.5, -1.25]},
                 {uid: 100002, cards: [], score: 0}]},
      {state: 30, gameType: '川麻·血战到底', players: [{uid: 7, cards: [300]}]},
    ],
    delta: -65,
    dice: [3, 6],
    rate: 0.1,
    ratio: 0.75,
    names: ['东', '', 'west'],
    summary: {title: '总结', totals: [1.5, -2.25, 1e10]},
    base: -1,
  },
  minimal: {recordId: ''},
};

fs.mkdirSync(out, {recursive: true});
fs.writeFileSync(path.join(out, 'replay-schema.json'), JSON.stringify(schema, null, 1) + '\n');
protobuf.init({encoderProtos: schema, decoderProtos: schema});
for (const [name, message] of Object.entries(cases)) {
  const bytes = protobuf.encode('recordData', message);
  if (!bytes) throw new Error('encode failed: ' + name);
  fs.writeFileSync(path.join(out, `replay-${name}.bin`), bytes);
  const back = protobuf.decode('recordData', bytes);
  fs.writeFileSync(path.join(out, `replay-${name}.json`), JSON.stringify(back, null, 1) + '\n');
  console.log(`${name}: ${bytes.length} bytes`);
}
