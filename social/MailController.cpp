/*
 * Keeps the loaded mails in one store array and carries out the mail actions against the server.
 * InitApi ties each action to a handler, which builds a message, sends it and, on success, updates
 * the shared records before it raises a completion event. Most handlers go through Send, which
 * then runs the reply's commands; claiming has its own callback because its guard must be released
 * on failure too. A load counter ties list replies to the load that asked for them. Records are
 * found by object identity, so the array, the selections and the rows must share the same objects.
 */
#include "social/MailController.h"

#include <memory>
#include <string>

#include "core/GameToastData.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "json/JsonLite.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"

namespace dova {

namespace {

constexpr const char* kMails = "mails";

// Returns the context's own object, not a copy, so a field set on the result is also seen by the
// raiser. A context that is no object gives a new empty one, which spares the handlers a null
// check.
JsonObjectPtr Object(const Value& context) {
    JsonObjectPtr object = context.AsObject();
    return object ? object : JsonObject::Create();
}

std::int32_t IdentityOf(const JsonObjectPtr& context) {
    return JsonUtil::GetInt(Value(context), "identity", 0);
}

// The "_id" texts of the records of a selection (records without one are left out).
JsonArrayPtr IdsOf(const JsonArrayPtr& mails) {
    auto ids = JsonArray::Create();
    if (!mails) return ids;
    for (const Value& mail : *mails) {
        const Value id = JsonUtil::GetObject(mail, "_id");
        // Ids go out as text: a string is passed on as it is, and the number 42 becomes "42".
        // Empty strings and other kinds are skipped, so the result can be shorter than the
        // selection.
        if (id.IsString() && !id.AsString().empty()) ids->Add(id);
        else if (id.IsNumber()) ids->Add(Value(JsonLite::SerializeObject(id)));
    }
    return ids;
}

// Where a record object (not an equal one) stands in the list, -1 when it is not there.
int IndexOf(const JsonArrayPtr& list, const Value& record) {
    // Pointers are compared, so a record with equal content from another reply is not found. A
    // null list or a value that is no object gives -1.
    const JsonObject* wanted = record.ObjectPtr();
    if (!list || !wanted) return -1;
    for (std::size_t i = 0; i < list->Count(); ++i)
        if ((*list)[i].ObjectPtr() == wanted) return static_cast<int>(i);
    return -1;
}

// Brings ids to one text form so that the number 42 and the string "42" compare equal when claimed
// ids are matched with records.
std::string IdText(const Value& id) {
    if (id.IsString()) return id.AsString();
    if (id.IsNull()) return {};
    return JsonLite::SerializeObject(id);
}

// The handler runs for successful replies only and before the reply's commands, so commands act on
// records that are already updated. Commands run for failed replies too, and also when the handler
// returns early.
void Send(const std::string& route, const JsonObjectPtr& message,
             std::function<void(const JsonObjectPtr&)> handle) {
    NetworkSeam::Request(route, message, [handle = std::move(handle)](const JsonObjectPtr& reply) {
        if (JsonUtil::Ok(reply)) handle(reply);
        CommandController::ProcessMessage(reply);
    });
}

void Toast(const std::string& text) {
    Store::Root().Do("toast.pop", Value(std::make_shared<GameToastData>(text)));
}

}  // namespace

JsonArrayPtr MailController::Mails() { return Store::Root().GetArray(kMails); }

void MailController::SetMails(const JsonArrayPtr& mails) { Store::Root().Set(kMails, Value(mails)); }

// Works in place: the returned page is the reply's own array and its records are changed directly.
// Entries that are no objects stay in the page untouched.
JsonArrayPtr MailController::ProcessMails(const JsonObjectPtr& reply) {
    JsonArrayPtr page = JsonUtil::GetArray(Value(reply), "mails");
    if (!page) return JsonArray::Create();
    for (Value& mail : *page) {
        JsonObjectPtr record = mail.AsObject();
        if (!record) continue;
        const double disable = JsonUtil::GetDouble(mail, "disableTime", 0);
        record->Remove("disableTime");
        // The cast to a 64-bit integer drops any fraction before the value becomes text, so
        // 1700000000000.0 is stored as "1700000000000". A missing time gives "0".
        record->Set("expireDate", JsonLite::SerializeObject(Value(static_cast<std::int64_t>(disable))));
    }
    return page;
}

MailController::MailController() { InitApi(); }

void MailController::InitApi() {
    Store& root = Store::Root();
    // Stores a member pointer in each registered callback, so a handler must take the context
    // value as its single parameter.
    auto on = [this, &root](const char* key, void (MailController::*handler)(const Value&)) {
        root.Register(this, key, [this, handler](Store*, ObserverCallbackEventArgs& e) {
            (this->*handler)(e.Context);
        });
    };
    on(GET_NEXT_MAILS, &MailController::OnGetNextMails);
    on(GET_MAILS, &MailController::OnGetMails);
    on(READ_MAILS, &MailController::OnReadMails);
    on(DELETE_MAILS, &MailController::OnDeleteMails);
    on(DELETE_GOT_MAILS, &MailController::OnDeleteGOTMails);
    on(GET_ATTACHMENTS, &MailController::OnGetAttachments);
    on(SET_CONLLECTSTATE, &MailController::OnSetMailsConllectState);
    on(GET_GAINRECORDS, &MailController::OnGetGainRecords);
}

void MailController::OnGetNextMails(const Value& context) {
    JsonObjectPtr args = Object(context);
    if (JsonArrayPtr mails = Mails()) {
        // An empty list gives a null lastMail, which OnGetMails treats as a first-page load.
        // Before any list is loaded the context is passed on unchanged.
        args->Set("lastMail", mails->Empty() ? Value() : mails->List().back());
    }
    Do(GET_MAILS, Value(args));
}

void MailController::OnGetMails(const Value& context) {
    JsonObjectPtr args = Object(context);
    const Value lastMail = args->Get("lastMail");
    const bool next = lastMail.IsObject();
    // Loading a further page keeps the current generation. If such a request leaves at generation
    // 3 and a refresh raises it to 4, the late page still carries 3 and is dropped; without this,
    // old mails would be appended to the new list.
    if (!next) ++_loadGeneration;
    const std::uint64_t generation = _loadGeneration;
    auto message = JsonObject::Create();
    if (next) message->Set("lastMailId", JsonUtil::GetObject(lastMail, "_id"));
    const std::int32_t identity = IdentityOf(args);
    Send("lobby.mail.getList", message, [this, next, generation, identity](const JsonObjectPtr& reply) {
        if (generation != _loadGeneration) {
            Log::Information("mail page of an older load dropped");
            // This leaves the handler only; Send still runs the commands of the dropped reply.
            return;
        }
        JsonArrayPtr page = ProcessMails(reply);
        JsonArrayPtr mails = Mails();
        // A further page is appended to the array already in the store, which keeps its identity
        // for those who hold it. A first page, or a further one with no list present, replaces the
        // array.
        if (next && mails) {
            for (const Value& mail : *page) mails->Add(mail);
        } else {
            SetMails(page);
        }
        auto done = JsonObject::Create();
        done->Set("identity", identity);
        // Listeners receive just the page that arrived, not the whole list.
        done->Set("mails", page);
        Do(GOT_MAILS, Value(done));
    });
}

void MailController::OnReadMails(const Value& context) {
    JsonObjectPtr args = Object(context);
    JsonArrayPtr selection = JsonUtil::GetArray(Value(args), "mails");
    auto message = JsonObject::Create();
    // A missing selection and an empty one differ. Without "mails" the message names no ids and
    // success marks all loaded records, whereas a selection without a usable id stops here and
    // sends nothing.
    if (selection) {
        JsonArrayPtr ids = IdsOf(selection);
        if (ids->Empty()) {
            Log::Information("mail.read: no mail selected, nothing sent");
            return;
        }
        message->Set("mailIds", ids);
    }
    Send("lobby.mail.read", message, [this, args, selection](const JsonObjectPtr&) {
        JsonArrayPtr mails = Mails();
        JsonArrayPtr marked = selection ? selection : mails;
        if (marked) {
            for (const Value& record : *marked) {
                // The position is looked up when the reply arrives, since the list may have
                // changed while the request was under way. A listed record is written through its
                // store path, such as "mails[2].state"; one that has left the list is changed
                // directly, so its other holders still see it as read.
                const int i = IndexOf(mails, record);
                if (i >= 0)
                    Store::Root().Set("mails[" + std::to_string(i) + "].state", Value(1));
                else if (JsonObjectPtr object = record.AsObject())
                    object->Set("state", 1);
            }
        }
        Do(READ_DONE_MAILS, Value(args));
    });
}

void MailController::OnSetMailsConllectState(const Value& context) {
    JsonObjectPtr args = Object(context);
    JsonArrayPtr selection = JsonUtil::GetArray(Value(args), "mails");
    JsonArrayPtr ids = IdsOf(selection);
    // This check also covers a missing selection, for which IdsOf returns an empty array; the
    // reply handler can therefore use the selection without a null test.
    if (ids->Empty()) {
        Log::Information("mail.setConllectState: no mail selected, nothing sent");
        return;
    }
    // A lock of 1 collects and other values, including a missing one, uncollect. The same number
    // is then written to the records.
    const std::int32_t lock = JsonUtil::GetInt(Value(args), "lock", 0);
    auto message = JsonObject::Create();
    message->Set("mailIds", ids);
    Send(lock == 1 ? "lobby.mail.collect" : "lobby.mail.uncollect", message,
            [this, args, selection, lock](const JsonObjectPtr&) {
                JsonArrayPtr mails = Mails();
                for (const Value& record : *selection) {
                    const int i = IndexOf(mails, record);
                    if (i >= 0)
                        Store::Root().Set("mails[" + std::to_string(i) + "].lock", Value(lock));
                }
                Do(SET_CONLLECTSTATECALLBACK, Value(args));
                Toast(lock == 1 ? "收藏成功" : "取消收藏成功");
            });
}

void MailController::OnDeleteMails(const Value& context) {
    JsonObjectPtr args = Object(context);
    JsonArrayPtr selection = JsonUtil::GetArray(Value(args), "mails");
    JsonArrayPtr ids = IdsOf(selection);
    if (ids->Empty()) {
        Log::Information("mail.delete: no mail selected, nothing sent");
        return;
    }
    auto message = JsonObject::Create();
    message->Set("mailIds", ids);
    Send("lobby.mail.delete", message, [this, args, selection](const JsonObjectPtr&) {
        if (JsonArrayPtr mails = Mails()) {
            for (const Value& record : *selection) {
                // Each record is looked up afresh because a removal shifts those behind it: taking
                // index 1 out of three moves the last from 2 to 1. Indices gathered beforehand
                // would hit the wrong mails.
                const int i = IndexOf(mails, record);
                if (i >= 0) mails->RemoveAt(static_cast<std::size_t>(i));
            }
        }
        Do(DELETED_MAILS, Value(args));
    });
}

void MailController::OnDeleteGOTMails(const Value& context) {
    JsonObjectPtr args = Object(context);
    // There is no selection to work from, so the loaded array is left as it is and the event alone
    // reports success.
    Send("lobby.mail.deleteHasGot", JsonObject::Create(),
            [this, args](const JsonObjectPtr&) { Do(DELETED_MAILS, Value(args)); });
}

void MailController::OnGetAttachments(const Value& context) {
    JsonObjectPtr args = Object(context);
    JsonArrayPtr selection = JsonUtil::GetArray(Value(args), "mails");
    auto message = JsonObject::Create();
    if (selection) {
        JsonArrayPtr ids = IdsOf(selection);
        if (ids->Empty()) {
            Log::Information("mail.getAttachments: no mail selected, nothing sent");
            return;
        }
        message->Set("mailIds", ids);
    }
    // The guard is taken after the selection check, so the early return above cannot leave it
    // held. A ticket of 0 means another claim is in flight.
    const std::uint64_t ticket = _claim.Begin();
    if (!ticket) {
        Log::Information("mail.getAttachments: a claim is still on its way");
        return;
    }
    const std::int32_t identity = IdentityOf(args);
    NetworkSeam::Request("lobby.mail.getAttachments", message,
                         [this, ticket, identity](const JsonObjectPtr& reply) {
        // Released first, for failed replies as well, so that a listener that starts another claim
        // in response to the events below is not refused.
        _claim.End(ticket);
        if (JsonUtil::Ok(reply)) {
            auto marked = JsonArray::Create();
            JsonArrayPtr claimed = JsonUtil::GetArray(Value(reply), "mailIds");
            JsonArrayPtr mails = Mails();
            // The ids in the reply decide which records are marked, not the selection that was
            // sent, so a partial claim marks just the mails the server names.
            if (claimed && mails) {
                for (const Value& mail : *mails) {
                    JsonObjectPtr record = mail.AsObject();
                    if (!record) continue;
                    const std::string id = IdText(record->Get("_id"));
                    for (const Value& c : *claimed) {
                        if (IdText(c) != id) continue;
                        record->Set("state", 1);
                        record->Set("attachmentsState", 1);
                        marked->Add(mail);
                        // Stops at the first match, so an id listed twice in the reply adds its
                        // record once.
                        break;
                    }
                }
            }
            auto done = JsonObject::Create();
            done->Set("identity", identity);
            done->Set("mails", marked);
            // Claiming also marks the mails as read, so both events are raised, with the same
            // object.
            Do(GOT_ATTACHMENTS, Value(done));
            Do(READ_DONE_MAILS, Value(done));
        }
        CommandController::ProcessMessage(reply);
    });
}

void MailController::OnGetGainRecords(const Value&) {
    // The records go to listeners in the event only; they are not stored and do not touch the mail
    // list.
    Send("lobby.mail.getGainRecords", JsonObject::Create(), [this](const JsonObjectPtr& reply) {
        auto done = JsonObject::Create();
        done->Set("list", JsonUtil::GetArray(Value(reply), "mails"));
        Do(GOT_GAINRECORDS, Value(done));
    });
}

}  // namespace dova
