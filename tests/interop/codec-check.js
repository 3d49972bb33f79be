// Encodes a table of Pomelo packages and messages with the reference codec (npm
// "pomelo-protocol") and decodes the bytes our codec made for each case:
//   node codec-check.js TABLE.json  ->  JSON array on stdout, one {wire, decoded} per case.
'use strict';

const fs = require('fs');
const { Package, Message } = require('pomelo-protocol');

const cases = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const results = cases.map(function (c) {
  if (c.package !== undefined) {
    const body = c.body === null ? null : Buffer.from(c.body, 'utf8');
    const ours = Package.decode(Buffer.from(c.ours, 'hex'));
    return {
      wire: Buffer.from(Package.encode(c.package, body)).toString('hex'),
      decoded: { type: ours.type, body: ours.body ? ours.body.toString('utf8') : '' },
    };
  }
  const compressed = c.code !== undefined;
  const message = Message.encode(c.id, c.type, compressed ? 1 : 0, compressed ? c.code : c.route,
                                 Buffer.from(c.body, 'utf8'));
  const wire = Package.encode(Package.TYPE_DATA, message);
  const ours = Package.decode(Buffer.from(c.ours, 'hex'));
  const m = Message.decode(ours.body);
  return {
    wire: Buffer.from(wire).toString('hex'),
    decoded: {
      packageType: ours.type,
      type: m.type,
      id: m.id,
      compressRoute: m.compressRoute,
      route: m.route,
      body: Buffer.from(m.body).toString('utf8'),
    },
  };
});
process.stdout.write(JSON.stringify(results));
