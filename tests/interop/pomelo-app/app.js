// Fixture Pomelo application for the interop test: a master and one hybrid (TCP) connector.
// The test copies this folder, writes config/master.json and config/servers.json with free
// ports, links node_modules and starts `node app.js`.
'use strict';

const net = require('net');

// Keep every listener of the framework (master console, rpc, connector) on the loopback
// interface: some of them call listen(port) without a host.
const listen = net.Server.prototype.listen;
net.Server.prototype.listen = function (...args) {
  if (typeof args[0] === 'number' || (typeof args[0] === 'string' && /^\d+$/.test(args[0]))) {
    if (typeof args[1] === 'string') {
      args[1] = '127.0.0.1';
    } else {
      args.splice(1, 0, '127.0.0.1');
    }
  } else if (args[0] && typeof args[0] === 'object' && 'port' in args[0]) {
    args[0] = Object.assign({}, args[0], { host: '127.0.0.1' });
  }
  // Say where each listener ended up, so the test knows the ports are this app's own: a port
  // it chose may have been taken by another process before we got here. A listener that cannot
  // bind ends its process; the test then starts again on other ports.
  const server = this;
  const failed = function (err) {
    console.error('interop fixture: cannot listen on 127.0.0.1:' + err.port + ': ' + err.code);
    process.exit(1);
  };
  server.once('error', failed);
  server.once('listening', function () {
    server.removeListener('error', failed);
    console.log('interop fixture: listening on 127.0.0.1:' + server.address().port);
  });
  return listen.apply(this, args);
};

// On Node 20 the framework's TCP socket hands its {binary: true} option to socket.write as the
// encoding, which throws at the first handshake; pass an encoding only when it is one.
const TcpSocket = require('pomelo/lib/connectors/hybrid/tcpsocket');
TcpSocket.prototype.send = function (msg, encode, cb) {
  if (typeof encode === 'string') {
    this._socket.write(msg, encode, cb);
  } else if (typeof encode === 'function') {
    this._socket.write(msg, encode);
  } else {
    this._socket.write(msg, cb);
  }
};

const pomelo = require('pomelo');
const app = pomelo.createApp();
app.set('name', 'dova-interop');

app.configure('development', 'connector', function () {
  app.set('connectorConfig', {
    connector: pomelo.connectors.hybridconnector,
    heartbeat: 1,
    useDict: true,
    distinctHost: true,
  });
});

app.start();

process.on('uncaughtException', function (err) {
  console.error('interop fixture: uncaught exception', err && err.stack);
});
