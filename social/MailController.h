#pragma once

#include "core/SingletonStore.h"
#include "core/StandInActions.h"

namespace dova {

/// Mail with attachments. Until its features are built it only takes its action keys.
class MailController : public SingletonStore<MailController> {
private:
    friend class SingletonStore<MailController>;
    MailController() {
        RegisterStandInActions(
            Store::Root(), this,
            {"mail.getNext", "mail.get", "mail.read", "mail.delete", "mail.deleteGotMail",
             "mail.getAttachments", "mail.setConllectState", "mail.getGainRecords"});
    }
};

}  // namespace dova
