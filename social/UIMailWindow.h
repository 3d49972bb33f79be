#pragma once

#include "engine/scene/Component.h"
#include "json/JsonValue.h"

namespace dova {

class UIGrid;
class ScrollRect;

/// The mail list ("MailWindow"): the controller's "mails" array in a grid of `MailItem` rows,
/// the next page asked for when a drag ends at the bottom (until a page comes back empty;
/// every first-page load starts that over), read all, claim all, delete the read mails, and the
/// gain records behind a toggle. Replies that come after the window closed are dropped.
class UIMailWindow : public Component {
public:
    ComponentRef<UIGrid> Grid;
    ComponentRef<ScrollRect> Scroll;
    ComponentRef<UIGrid> RecordsGrid;
    NodeHandle RecordsNode;
    NodeHandle ReadAllButton;
    NodeHandle GetAllButton;
    NodeHandle DeleteAllButton;
    NodeHandle RecordsToggle;
    NodeHandle CloseButton;
    bool gotLastMail = false;

    void ReadAll();
    void GetAll();
    void DeleteAll();
    void OnToggleValueChanged(bool on);
    void OnEndDrag();
    /// Asks for the first page again.
    void RequestFirstPage();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void GotMails(const Value& context);
    void GotNetxtMails(const Value& context);
    void DeletedMails();
    void GotRecords(const Value& context);
};

}  // namespace dova
