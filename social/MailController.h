#pragma once

#include <cstdint>
#include <string>

#include "core/SingletonStore.h"
#include "json/JsonValue.h"
#include "social/RequestGuard.h"

namespace dova {

/// The player's mail box: keeps the loaded pages at "mails" (the very array the list shows, its
/// records shared with the rows and the reading window), turns the eight "mail." actions into
/// "lobby.mail." requests, applies each successful reply to the records, raises the completion
/// events and then runs the reply's commands. A selection that names no mail sends nothing
/// (a context without "mails" means every mail where the server allows it); list replies that
/// belong to an older load are dropped; one claim is in flight at a time. Main thread only.
class MailController : public SingletonStore<MailController> {
public:
    static constexpr const char* GET_MAILS = "mail.get";
    static constexpr const char* GET_NEXT_MAILS = "mail.getNext";
    static constexpr const char* READ_MAILS = "mail.read";
    static constexpr const char* SET_CONLLECTSTATE = "mail.setConllectState";
    static constexpr const char* DELETE_MAILS = "mail.delete";
    static constexpr const char* DELETE_GOT_MAILS = "mail.deleteGotMail";
    static constexpr const char* GET_ATTACHMENTS = "mail.getAttachments";
    static constexpr const char* GET_GAINRECORDS = "mail.getGainRecords";
    static constexpr const char* GOT_MAILS = "mail.got";
    static constexpr const char* READ_DONE_MAILS = "mail.readDone";
    static constexpr const char* SET_CONLLECTSTATECALLBACK = "mail.setConllectStateCallback";
    static constexpr const char* DELETED_MAILS = "mail.deleted";
    static constexpr const char* GOT_ATTACHMENTS = "mail.gotAttachments";
    static constexpr const char* GOT_GAINRECORDS = "mail.gotGainRecords";

    /// The array at "mails"; null before the first successful list reply.
    [[nodiscard]] static JsonArrayPtr Mails();
    static void SetMails(const JsonArrayPtr& mails);
    /// The page of a list reply: its "mails" (a new array when absent), each "disableTime"
    /// replaced by its decimal text as "expireDate".
    [[nodiscard]] static JsonArrayPtr ProcessMails(const JsonObjectPtr& reply);
    /// True while a claim waits for its reply or its time-out.
    [[nodiscard]] bool Claiming() const noexcept { return _claim.Busy(); }

private:
    friend class SingletonStore<MailController>;
    MailController();
    void InitApi();

    void OnGetNextMails(const Value& context);
    void OnGetMails(const Value& context);
    void OnReadMails(const Value& context);
    void OnSetMailsConllectState(const Value& context);
    void OnDeleteMails(const Value& context);
    void OnDeleteGOTMails(const Value& context);
    void OnGetAttachments(const Value& context);
    void OnGetGainRecords(const Value& context);

    /// A first-page load starts a new generation; older list replies are dropped.
    std::uint64_t _loadGeneration = 0;
    RequestGuard _claim;
};

}  // namespace dova
