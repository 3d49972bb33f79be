#include "net/CommandController.h"

#include <chrono>
#include <stdexcept>

#include "engine/audio/AudioManager.h"
#include "json/JsonLite.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "net/Bridge.h"
#include "net/NetworkSeam.h"
#include "core/MessageBox.h"
#include "core/SafeName.h"
#include "net/WebAddress.h"
#include "core/GameToastData.h"
#include "core/Loom.h"
#include "core/SceneRequest.h"

namespace dova {

namespace {

// The window framework sits above the server link: windows are opened through its store action.
void ShowWindow(const std::string& name, const Value& data) {
    auto context = JsonObject::Create();
    context->Set("name", name);
    context->Set("context", data);
    Store::Root().Do("window.show", Value(context));
}


using Strings = std::vector<std::optional<std::string>>;

std::optional<std::string> Text(const JsonObjectPtr& command, std::string_view key) {
    return JsonUtil::GetDicValue<std::string>(command, key);
}

std::string TextOrEmpty(const JsonObjectPtr& command, std::string_view key) {
    return Text(command, key).value_or("");
}

Value TextValue(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value();
}

std::int32_t Int(const JsonObjectPtr& command, std::string_view key) {
    return JsonUtil::GetDicValue<std::int32_t>(command, key);
}

// A JSON-text argument: missing gives null; unreadable text raises "Invalid JSON string".
Value ReadJson(const std::optional<std::string>& text) {
    if (!text) return {};
    return JsonLite::DeserializeObject(*text);
}

// A JSON-text argument that must hold an object (null when missing).
JsonObjectPtr ReadJsonObject(const std::optional<std::string>& text) {
    Value value = ReadJson(text);
    if (value.IsNull()) return nullptr;
    if (!value.IsObject()) throw std::runtime_error("JSON text must hold an object.");
    return value.AsObject();
}

template <class T>
T At(const std::optional<std::vector<T>>& list, std::size_t i) {
    if (!list || i >= list->size()) return T{};
    return (*list)[i];
}

// The whole numbers of a dictionary argument, read in full: amounts are 64-bit and must not wrap
// as the dictionary's 32-bit reading would.
std::optional<std::vector<std::int64_t>> Int64Values(const JsonObjectPtr& command,
                                                     std::string_view key) {
    if (const JsonArray* list = JsonUtil::GetArray(Value(command), JsonUtil::DIC_INT_KEY).get()) {
        for (const Value& item : *list) {
            const JsonObject* entry = item.ObjectPtr();
            if (!entry || entry->Get("key") != Value(std::string(key))) continue;
            const JsonArray* raw = entry->Get("values").ArrayPtr();
            if (!raw) break;
            std::vector<std::int64_t> values;
            for (const Value& v : *raw) values.push_back(JsonUtil::ConvertTo<std::int64_t>(v, 0));
            return values;
        }
    }
    // An entry named by its hash alone: the dictionary's own reading.
    const auto narrow = JsonUtil::GetDicValues<std::int32_t>(command, key);
    if (!narrow) return std::nullopt;
    return std::vector<std::int64_t>(narrow->begin(), narrow->end());
}

}  // namespace

CommandController::CommandController() {
    NetworkSeam::RegisterNetworkEvent(
        std::string(COMMANDED_NETWORK_EVENT_NAME),
        [this](const JsonObjectPtr& message) { ProcessMessage(message, "cmds"); });
    Bridge::Instance().OnLinkClickedEvent = [this](const std::string& link) {
        OnLinkClicked(link);
    };
}

void CommandController::OnLinkClicked(const std::string& link) {
    auto message = JsonObject::Create();
    message->Set("url", link);
    NetworkSeam::Request(
        "lobby.command.link", message,
        [this](const JsonObjectPtr& reply) { ProcessMessage(reply, "cmds"); }, true, true, true);
}

void CommandController::RunListed(const std::string& what, const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& error) {
        Log::Error("command skipped (" + what + "): " + error.what());
    }
}

void CommandController::ProcessMessage(const JsonObjectPtr& message, std::string_view commandsKey) {
    CommandController& self = Instance();
    if (!self.Processor) return self.RunMessage(message, commandsKey);
    auto commands = JsonUtil::GetArray(message, commandsKey);
    if (!commands) return;
    const std::vector<Value> entries(commands->begin(), commands->end());
    for (const Value& entry : entries)
        if (self.Processor) self.Processor(entry);
}

void CommandController::ProcessCommand(const JsonObjectPtr& command) {
    CommandController& self = Instance();
    if (self.Processor) return self.Processor(Value(command));
    self.RunListed(JsonUtil::GetDicType(command).value_or("?"), [&] { self.RunCommand(command); });
}

void CommandController::RunMessage(const JsonObjectPtr& message, std::string_view commandsKey) {
    if (!message) return;
    auto commands = JsonUtil::GetArray(message, commandsKey);
    if (!commands) return;
    // A copy of the list: a command may change the message it came in.
    const std::vector<Value> entries(commands->begin(), commands->end());
    for (const Value& entry : entries) {
        if (entry.IsNull()) continue;
        auto command = entry.AsObject();
        if (!command) {
            Log::Error("command skipped: not a JSON object: " + JsonLite::SerializeObject(entry));
            continue;
        }
        RunListed(JsonUtil::GetDicType(command).value_or("?"), [&] { ProcessCommand(command); });
    }
}

void CommandController::RunCommand(const JsonObjectPtr& command) {
    if (!command) return;
    const auto kind = JsonUtil::GetDicType(command);
    if (!kind) return;
    const std::string& type = *kind;
    auto& root = Store::Root();
    if (type == "gate") {
        const std::string url = TextOrEmpty(command, "url");
        // Any other scheme would drop the working link for one that never comes.
        if (!url.empty() && !IsWebAddress(url))
            Log::Warning("gate command refused: not an http(s) address");
        else if (!url.empty())
            NetworkSeam::ConnectWithGate(url);
    } else if (type == "goto") {
        Goto(command);
    } else if (type == "url") {
        const std::string path = TextOrEmpty(command, "path");
        // No in-app browser here: both forms open the system browser, web addresses only.
        if (!path.empty()) Bridge::Instance().OpenUrl(path);
    } else if (type == "play") {
        const std::string sfx = TextOrEmpty(command, "SFX");
        if (!sfx.empty()) AudioManager::Instance().PlayOnce(sfx, 1.0f);
    } else if (type == "msgbox") {
        ShowMessageBox(command);
    } else if (type == "window") {
        const std::string name = TextOrEmpty(command, "name");
        auto context = ReadJsonObject(Text(command, "context"));
        auto args = JsonObject::Create();
        args->Set("name", name);
        args->Set("context", Value(context));
        root.Do(Int(command, "hide") != 0 ? "window.hide" : "window.show", Value(args));
    } else if (type == "toast") {
        auto toast = std::make_shared<GameToastData>(
            TextOrEmpty(command, "type"), static_cast<float>(Int(command, "duration")) / 1000.0f,
            TextOrEmpty(command, "content"), TextOrEmpty(command, "title"));
        toast->TitleIcon = TextOrEmpty(command, "titleIcon");
        Store::Root().Do("toast.pop", Value(toast));
    } else if (type == "broadcast") {
        Value context = ReadJson(Text(command, "context"));
        root.Do(BROADCASTED, context.IsObject() ? context : Value());
    } else if (type == "badge") {
        // The social controller keeps the counters.
        root.Do("badges", Value(command));
    } else if (type == "user") {
        UpdateData(command, "user");
    } else if (type == "env" || type == "resource") {
        UpdateData(command, "resource");
    } else if (type == "call") {
        const auto key = Text(command, "key");
        if (!key || key->empty()) return;
        const auto argsText = Text(command, "args");
        JsonObjectPtr args =
            argsText && !argsText->empty() ? ReadJsonObject(argsText) : JsonObjectPtr();
        root.Do(*key, Value(args));
    } else if (type == "callback") {
        Callback(command);
    } else if (type == "roomAction") {
        auto action = ReadJsonObject(Text(command, "action"));
        auto args = JsonObject::Create();
        args->Set("type", TextValue(Text(command, "type")));
        args->Set("action", Value(action));
        root.Do("board.do", Value(args));
    } else if (type == "pay") {
        Pay(command);
    } else if (type == "rewards") {
        Rewards(command);
    } else if (type == "ads") {
        root.Do("ads.show", Value(JsonUtil::CreateIdentity()));
    } else if (type == "quit") {
        Bridge::Instance().ForceQuit();
    } else if (type == "exec") {
        // Read for completeness; the client never starts a program for the server.
        (void)Text(command, "path");
        (void)Text(command, "args");
        (void)Text(command, "hidden");
        Log::Warning("exec command ignored");
    } else if (type == "multi") {
        const auto links = JsonUtil::GetDicValues<std::string>(command, "cmds");
        if (!links) return;
        for (const auto& link : *links)
            RunListed("multi", [&] { ProcessCommand(link.value_or("")); });
    } else if (type == "entry") {
        auto args = JsonObject::Create();
        args->Set("sceneId", TextValue(Text(command, "sceneId")));
        args->Set("scene", TextValue(Text(command, "scene")));
        if (auto context = Text(command, "context")) args->Set("context", *context);
        root.Do("user.enter.lobby", Value(args));
    } else if (type == "rollCall") {
        RollCall(command);
    }
}

void CommandController::UpdateData(const JsonObjectPtr& command, std::string_view path) {
    auto data = ReadJsonObject(Text(command, "data"));
    if (!data) return;
    auto& root = Store::Root();
    switch (Int(command, "updateType")) {
        case 2:
            root.Unset(data, path);
            break;
        case 1:
            root.Merge(data, path);
            break;
        default:
            root.Set(data, path);
            break;
    }
}

void CommandController::UpdateResource(const JsonObjectPtr& command) {
    Instance().UpdateData(command, "resource");
}

void CommandController::Goto(const JsonObjectPtr& command) {
    const std::string scene = TextOrEmpty(command, "scene");
    const auto sceneId = Text(command, "sceneId");
    const std::string cmd = TextOrEmpty(command, "cmd");
    const auto contextText = Text(command, "context");
    auto context = ReadJsonObject(contextText);
    if (scene.empty()) return;
    if (!IsSafeName(scene) ||
        (sceneId && !sceneId->empty() && !IsSafeName(*sceneId))) {
        Log::Warning("goto refused: scene \"" + scene + "\" id \"" + sceneId.value_or("") + "\"");
        return;
    }
    auto sceneContext = JsonObject::Create();
    sceneContext->Set("sceneId", TextValue(sceneId));
    if (contextText) sceneContext->Set("content", Value(context));
    SceneRequest::Navigate(scene, false, sceneContext, [this, cmd] {
        try {
            ProcessCommand(cmd);
        } catch (const std::exception& error) {
            Log::Error(std::string("goto follow-up failed: ") + error.what());
        }
    });
}

void CommandController::ShowMessageBox(const JsonObjectPtr& command) {
    auto box = std::make_shared<MessageBox>();
    box->Type = TextOrEmpty(command, "type");
    box->Title = TextOrEmpty(command, "title");
    box->Message = TextOrEmpty(command, "content");
    box->Signature = TextOrEmpty(command, "signature");
    box->ContentSize = Int(command, "contentSize");
    box->Width = Int(command, "width");
    box->Cancelable = Int(command, "cancelable") != 0;
    (void)Text(command, "cancel");
    const auto texts = JsonUtil::GetDicValues<std::string>(command, "btn.text");
    const auto clicks = JsonUtil::GetDicValues<std::string>(command, "btn.click");
    const auto autos = JsonUtil::GetDicValues<std::int32_t>(command, "btn.auto");
    const auto levels = JsonUtil::GetDicValues<std::int32_t>(command, "btn.level");
    if (!texts) {
        box->AddButton(ButtonData::Create("确定"));
    } else {
        const auto now = FrameLoop::Main().GetClock().WallNow();
        std::weak_ptr<MessageBox> weakBox = box;
        for (std::size_t i = 0; i < texts->size(); ++i) {
            const std::string click = At(clicks, i).value_or("");
            auto button = ButtonData::Create((*texts)[i].value_or(""), At(levels, i),
                                             [this, click, weakBox] {
                                                 ProcessCommand(click);
                                                 if (auto shown = weakBox.lock())
                                                     Store::Root().Do(MessageBox::CLOSE,
                                                                      Value(shown));
                                             });
            if (const std::int32_t seconds = At(autos, i); seconds != 0)
                button->SetAutoClickDate(now + std::chrono::seconds(seconds));
            box->AddButton(button);
        }
    }
    Store::Root().Do(MessageBox::SHOW, Value(box));
}

void CommandController::Pay(const JsonObjectPtr& command) {
    const std::string goodsInfo = TextOrEmpty(command, "goodsInfo");
    const std::string data = TextOrEmpty(command, "data");
    if (Bridge::Instance().PaymentWaiting()) {
        Log::Warning("pay refused: an earlier payment still waits for its answer");
        Store::Root().Do(MessageBox::SHOW, Value(MessageBox::Create(PAY_BUSY_TEXT, std::function<void()>())));
        return;
    }
    // The order the server's confirmation will name, when its data names one.
    std::string orderId;
    if (Value order; JsonLite::TryDeserializeObject(data, order))
        orderId = JsonUtil::GetString(order, "orderId").value_or("");
    // The server may confirm before the device answers: listen from now on.
    WatchPaymentConfirmation(goodsInfo, orderId);
    PendingPayment* mine = payment_.get();
    const bool started = Bridge::Instance().Pay(
        TextOrEmpty(command, "type"), data,
        [this, mine](const std::shared_ptr<Operation>& operation) {
            std::string message;
            const auto resultText = operation->Result.TryGetString();
            switch (operation->State()) {
                case OperationState::Successful:
                    // Paid on the device; the goods count only once the server confirms.
                    if (payment_.get() == mine) AwaitPaymentConfirmation();
                    return;
                case OperationState::Canceled:
                    message = "支付取消！";
                    break;
                default:
                    message = resultText && !resultText->empty() ? "支付失败," + *resultText
                                                                 : "支付失败！";
            }
            if (payment_.get() == mine) EndPaymentConfirmation();
            Store::Root().Do(MessageBox::SHOW,
                             Value(MessageBox::Create(message, std::function<void()>())));
        });
    if (!started) EndPaymentConfirmation();
}

void CommandController::WatchPaymentConfirmation(const std::string& goodsInfo,
                                                 const std::string& orderId) {
    EndPaymentConfirmation();
    payment_ = std::make_unique<PendingPayment>();
    payment_->GoodsInfo = goodsInfo;
    payment_->OrderId = orderId;
    Store::Root().Register(payment_.get(), PAYMENT_CONFIRMED,
                           [this](Store*, ObserverCallbackEventArgs& e) {
        if (!payment_ || payment_->Confirmed) return;
        std::string named = JsonUtil::GetString(e.Context, "orderId").value_or("");
        // A confirmation of another order is not ours.
        if (!named.empty() && !payment_->OrderId.empty() && named != payment_->OrderId) return;
        payment_->Confirmed = true;
        // Before the device's answer: shown when it reports the payment as made.
        if (!payment_->Paid) return;
        const std::string goods = payment_->GoodsInfo;
        // Deferred: the observer list must not change under its own dispatch.
        PendingPayment* confirmed = payment_.get();
        Loom::Instance().InvokeOnMainThread([this, confirmed] {
            if (payment_.get() == confirmed) EndPaymentConfirmation();
        });
        ShowPaidGoods(goods);
    });
}

void CommandController::AwaitPaymentConfirmation() {
    payment_->Paid = true;
    if (payment_->Confirmed) {
        const std::string goods = payment_->GoodsInfo;
        EndPaymentConfirmation();
        ShowPaidGoods(goods);
        return;
    }
    payment_->Masked = true;
    auto mask = JsonObject::Create();
    mask->Set("key", PAYMENT_MASK_KEY);
    Store::Root().Do("ShowMask", Value(mask));
    Store::Root().Do("toast.pop", Value(std::make_shared<GameToastData>(
                                      "", 2.0f, PAY_CONFIRMING_TEXT, "")));
    float seconds = Store::Root().GetFloat("resource.payConfirmSeconds", 30.0f);
    if (seconds <= 0) seconds = 30.0f;
    PendingPayment* waiting = payment_.get();
    payment_->TimerId = Loom::Instance().InvokeOnMainThread(
        [this, waiting] {
            if (payment_.get() != waiting) return;
            payment_->TimerId = 0;
            bool confirmed = payment_->Confirmed;
            EndPaymentConfirmation();
            if (!confirmed)
                Store::Root().Do(MessageBox::SHOW, Value(MessageBox::Create(PAY_UNCONFIRMED_TEXT, std::function<void()>())));
        },
        seconds);
}

void CommandController::EndPaymentConfirmation() {
    if (!payment_) return;
    Store::Root().Unregister(payment_.get());
    if (payment_->TimerId) Loom::Instance().CancelInvoke(payment_->TimerId);
    if (payment_->Masked) {
        auto mask = JsonObject::Create();
        mask->Set("key", PAYMENT_MASK_KEY);
        Store::Root().Do("HideMask", Value(mask));
    }
    payment_.reset();
}

bool CommandController::PaymentConfirming() const noexcept {
    return payment_ && payment_->Paid && !payment_->Confirmed;
}

void CommandController::ShowPaidGoods(const std::string& goodsInfo) {
    if (!goodsInfo.empty()) {
        try {
            auto goods = ReadJsonObject(goodsInfo);
            auto data = JsonObject::Create();
            data->Set("rewards", Value(JsonUtil::GetArray(goods, "gains")));
            data->Set("content", TextValue(JsonUtil::GetString(goods, "content")));
            data->Set("windowType", "payResult");
            ShowWindow("GetItemsWindow", Value(data));
            return;
        } catch (const std::exception& error) {
            Log::Error(std::string("pay goodsInfo unreadable: ") + error.what());
        }
    }
    Store::Root().Do(MessageBox::SHOW, Value(MessageBox::Create("支付成功！", std::function<void()>())));
}

void CommandController::Rewards(const JsonObjectPtr& command) {
    const auto content = Text(command, "content");
    const auto keys = JsonUtil::GetDicValues<std::string>(command, "reward.key");
    const auto amounts = Int64Values(command, "reward.amount");
    const auto texts = JsonUtil::GetDicValues<std::string>(command, "btn.text");
    const auto clicks = JsonUtil::GetDicValues<std::string>(command, "btn.click");
    const auto autos = JsonUtil::GetDicValues<std::int32_t>(command, "btn.auto");
    const auto levels = JsonUtil::GetDicValues<std::int32_t>(command, "btn.level");
    auto data = JsonObject::Create();
    if (keys) {
        auto rewards = JsonArray::Create();
        for (std::size_t i = 0; i < keys->size(); ++i) {
            auto reward = JsonObject::Create();
            reward->Set("key", TextValue((*keys)[i]));
            reward->Set("amount", At(amounts, i));
            rewards->Add(reward);
        }
        data->Set("rewards", rewards);
    }
    if (texts) {
        auto buttons = JsonArray::Create();
        for (std::size_t i = 0; i < texts->size(); ++i) {
            auto button = JsonObject::Create();
            button->Set("buttonTexts", TextValue((*texts)[i]));
            button->Set("buttonClicks", TextValue(At(clicks, i)));
            button->Set("buttonAutos", At(autos, i));
            button->Set("buttonLevels", At(levels, i));
            buttons->Add(button);
        }
        data->Set("buttons", buttons);
    }
    data->Set("content", TextValue(content));
    ShowWindow("GetItemsWindow", Value(data));
}

void CommandController::RollCall(const JsonObjectPtr& command) {
    const auto text = Text(command, "onGameRoomUpdated");
    if (!text || text->empty()) return;
    auto message = ReadJsonObject(text);
    // The board takes the message and opens the table scene of its room kind.
    if (!Store::Root().Do("board.rollCall", Value(message)))
        Log::Warning("board message dropped: no board controller");
}

void CommandController::Callback(const JsonObjectPtr& command) {
    auto message = JsonObject::Create();
    message->Set("session", TextValue(Text(command, "session")));
    message->Set("serverId", TextValue(Text(command, "serverId")));
    message->Set("serverType", TextValue(Text(command, "serverType")));
    NetworkSeam::Request(
        "lobby.command.callback", message,
        [this](const JsonObjectPtr& reply) { ProcessMessage(reply, "cmds"); }, true, true, true);
}

void CommandController::UpdateLevel(const JsonObjectPtr& command) {
    const auto keys = JsonUtil::GetDicValues<std::string>(command, "keys");
    if (!keys) return;
    const bool isDelta = Int(command, "isDelta") != 0;
    auto& root = Store::Root();
    auto values = JsonObject::Create();
    for (const auto& key : *keys) {
        if (!key || !IsSafeName(*key)) {
            Log::Warning("level key refused: " + key.value_or(""));
            continue;
        }
        for (std::string_view property : LEVEL_PROPERTIES) {
            const std::string name = *key + "." + std::string(property);
            const std::string path = "user.levels." + name;
            if (property == "level") {
                std::int32_t value = JsonUtil::GetDicValue<std::int32_t>(command, name);
                if (isDelta) value += root.GetInt(path);
                values->Set(path, value);
            } else {
                double value = JsonUtil::GetDicValue<double>(command, name);
                if (isDelta) value += root.GetDouble(path);
                values->Set(path, value);
            }
        }
    }
    root.Set(values);
}

}  // namespace dova
