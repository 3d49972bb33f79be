#include "social/SocialComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "social/UIBadgeIcon.h"
#include "social/UIDownloadTolsaWindow.h"
#include "social/MailGainRecordItem.h"
#include "social/MailItem.h"
#include "social/UIMailReadWindow.h"
#include "social/UIMailWindow.h"
#include "social/UIWeeklyCardItem.h"
#include "social/TaskItem.h"
#include "social/UITaskWindow.h"
#include "social/UIRedemptionWindow.h"
#include "social/UIActivityWindow.h"
#include "social/UIWeeklyCardRecordItem.h"
#include "social/UIWeeklyCardResultWindow.h"
#include "social/UIWeeklyCardWindow.h"
#include "social/UIBoostAwardWindow.h"
#include "social/UIQRCode.h"
#include "social/UIShareController.h"
#include "social/UISharePanel.h"
#include "social/UIShareTemplate.h"
#include "social/UIShareTemplateWindow.h"
#include "social/UIShareWindow.h"
#include "social/UISubPlayerTaskItem.h"

namespace dova {

void RegisterSocialComponents(ComponentRegistry& r) {
    r.Register<UIBadgeIcon>("UIBadgeIcon");
    r.Register<UIDownloadTolsaWindow>("UIDownloadTolsaWindow");
    r.Register<UIMailWindow>("UIMailWindow");
    r.Register<MailItem>("MailItem");
    r.Register<UIMailReadWindow>("UIMailReadWindow");
    r.Register<MailGainRecordItem>("MailGainRecordItem");
    r.Register<UIWeeklyCardWindow>("UIWeeklyCardWindow");
    r.Register<UIWeeklyCardItem>("UIWeeklyCardItem");
    r.Register<UITaskWindow>("UITaskWindow");
    r.Register<TaskItem>("TaskItem");
    r.Register<UIRedemptionWindow>("UIRedemptionWindow");
    r.Register<UIActivityWindow>("UIActivityWindow");
    r.Register<ActivityTitleItem>("ActivityTitleItem");
    r.Register<ActivityDetail>("ActivityDetail");
    r.Register<UIWeeklyCardRecordItem>("UIWeeklyCardRecordItem");
    r.Register<UIShareController>("UIShareController");
    r.Register<UISharePanel>("UISharePanel");
    r.Register<UIQRCode>("UIQRCode");
    r.Register<CreatQR>("CreatQR");
    r.Register<UIShareWindow>("UIShareWindow");
    r.Register<UIShareTemplateWindow>("UIShareTemplateWindow");
    r.Register<UIShareTemplate>("UIShareTemplate");
    r.Register<UIShareExchange>("UIShareExchange");
    r.Register<UIShareMatch>("UIShareMatch");
    r.Register<UISubPlayerTaskItem>("UISubPlayerTaskItem");
    r.Register<UIBoostAwardWindow>("UIBoostAwardWindow");
    r.Register<UIBoostAwardItem>("UIBoostAwardItem");
    r.Register<UIWeeklyCardResultWindow>("UIWeeklyCardResultWindow");
}

}  // namespace dova
