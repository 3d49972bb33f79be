#pragma once

#include <memory>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/SingletonStore.h"

namespace dova {

/// Interprets the commands the server sends: typed dictionaries whose "type" names an action
/// (open a window, show a box or a toast, go to a scene, update the store, pay, switch the
/// gate, ...), in lists under "cmds" of replies and pushes, or as command links
/// ("kind://name=value&value/name=value"). A command that fails (malformed JSON text in an
/// argument, an invalid link, a number out of range) is logged and skipped; the rest of its list
/// still runs and the caller goes on. Main thread only.
class CommandController : public SingletonStore<CommandController> {
public:
    static constexpr std::string_view COMMANDED_NETWORK_EVENT_NAME = "onCommands";
    static constexpr std::string_view BROADCASTED = "command.broadcasted";
    static constexpr std::array<std::string_view, 4> LEVEL_PROPERTIES = {
        "experience", "level", "currentLevelExperience", "nextLevelExperience"};

    /// Runs the commands of the JSON array under `commandsKey`; a missing message or array runs
    /// nothing, null entries are skipped.
    static void ProcessMessage(const JsonObjectPtr& message, std::string_view commandsKey = "cmds");
    /// Runs one command by its kind; a missing command or an unknown kind does nothing.
    static void ProcessCommand(const JsonObjectPtr& command);
    /// Runs a command link; an http or https address opens in the system browser.
    static void ProcessCommand(const std::string& url);
    /// The typed dictionary of a link, or null when the text has no piece. A segment without
    /// "=" raises std::invalid_argument.
    static JsonObjectPtr ParseCommand(const std::string& url);
    /// Sets "user.levels.{key}.{property}" from the command's arguments (added to the stored
    /// values when "isDelta"), in one write.
    static void UpdateLevel(const JsonObjectPtr& command);
    /// The "env" command: sets, merges or unsets "data" under "resource".
    static void UpdateResource(const JsonObjectPtr& command);

    /// Raised (by the server's "call" command) when the server has delivered a paid order
    /// {"orderId"}; a payment the device reported as paid waits for it.
    static constexpr const char* PAYMENT_CONFIRMED = "payment.confirmed";
    /// The wait-mask key while a payment is being confirmed.
    static constexpr const char* PAYMENT_MASK_KEY = "payment.confirm";
    static constexpr const char* PAY_CONFIRMING_TEXT = "支付完成，正在确认…";
    static constexpr const char* PAY_UNCONFIRMED_TEXT = "支付结果确认中，请稍后查看";
    static constexpr const char* PAY_BUSY_TEXT = "支付失败,上一笔支付尚未完成";

    /// Whether a payment the device reported as paid still waits for the server.
    [[nodiscard]] bool PaymentConfirming() const noexcept;

    /// When set, every command (a link text, or one entry of a list) goes here instead of being
    /// run: for tools and tests that watch what the server asks for.
    std::function<void(const Value& command)> Processor;

private:
    friend class SingletonStore<CommandController>;
    CommandController();

    void RunMessage(const JsonObjectPtr& message, std::string_view commandsKey);
    void RunCommand(const JsonObjectPtr& command);
    void RunLink(const std::string& url);
    void UpdateData(const JsonObjectPtr& command, std::string_view path);
    void Goto(const JsonObjectPtr& command);
    void ShowMessageBox(const JsonObjectPtr& command);
    void Pay(const JsonObjectPtr& command);
    /// Listens for the server's "payment.confirmed" of the order from the start of a payment.
    void WatchPaymentConfirmation(const std::string& goodsInfo, const std::string& orderId);
    /// A device-side success: shows the goods when the server has confirmed already, else waits
    /// (masked, bounded by "resource.payConfirmSeconds", 30) for the confirmation.
    void AwaitPaymentConfirmation();
    void EndPaymentConfirmation();
    static void ShowPaidGoods(const std::string& goodsInfo);

    struct PendingPayment {
        std::string GoodsInfo;
        std::string OrderId;
        std::int32_t TimerId = 0;
        bool Paid = false;
        bool Masked = false;
        bool Confirmed = false;
    };
    std::unique_ptr<PendingPayment> payment_;
    void Rewards(const JsonObjectPtr& command);
    void RollCall(const JsonObjectPtr& command);
    void Callback(const JsonObjectPtr& command);
    void OnLinkClicked(const std::string& link);
    /// Runs one list entry, logging and skipping it when it fails.
    static void RunListed(const std::string& what, const std::function<void()>& run);
};

}  // namespace dova
