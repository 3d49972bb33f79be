'use strict';

// Answers "connector.entryHandler.entry" with an echo of the message and then pushes
// "onInterop" to the same client.
module.exports = function (app) {
  return new Handler(app);
};

const Handler = function (app) {
  this.app = app;
};

Handler.prototype.entry = function (msg, session, next) {
  const app = this.app;
  const uid = 'interop-' + session.id;
  session.bind(uid, function (err) {
    if (err) {
      next(null, { code: 500, msg: String(err) });
      return;
    }
    next(null, { code: 200, echo: msg, user: session.uid });
    setTimeout(function () {
      app.get('channelService').pushMessageByUids(
        'onInterop', { hello: msg.name || '', n: 1 }, [{ uid: uid, sid: app.getServerId() }],
        function () {});
    }, 10);
  });
};

// A notification: the client sends it and expects nothing back.
Handler.prototype.note = function (msg, session, next) {
  next();
};
