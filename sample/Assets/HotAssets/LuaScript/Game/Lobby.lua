-- Talks to the servers that Game.Servers names: logs in to the game server, spins on a tap, and
-- keeps a chat connection whose heartbeats show in the log. Content that names no game server
-- plays offline. The lobby's music loops from the start; the Spin button clicks.

local pb = require("pb")
local Servers = require("Game.Servers")

local Lobby = {}

local Succeed = 1          -- api.ResponseCode.SUCCEED
local Heartbeat = 1        -- api.MessageId of HeartbeatReqMessage; its reply is -1
local HeartbeatSeconds = 2
local Bet = 100
-- Tests set this preference to have the game tap its own Spin button after the login.
local AutoSpinsKey = "sample.autoSpins"

local session = nil        -- the login: url, token, last message offset, player record
local coinsText = nil
local spinButton = nil

local function ShowCoins()
    if coinsText and session then coinsText.text = string.format("coins: %d", session.user:GetCoin()) end
end

local function Failed(what, after)
    return function(code, data)
        print(string.format("%s failed: %d %s", what, code, data or "(no readable body)"))
        if after then after() end
    end
end

local function AutoSpin()
    local left = Host.DataUtils.GetReadInt(AutoSpinsKey, 0)
    if left <= 0 or not spinButton then return end
    Host.DataUtils.SetSaveInt(AutoSpinsKey, left - 1)
    spinButton.onClick:Invoke()
end

local function Spin()
    if not session or session.spinning then return end
    session.spinning = true
    session.offset = session.offset + 1
    local before = session.user:GetCoin()
    local request = pb.new("api.SpinRequest", { betCoins = Bet, game = "sample" })
    Host.HttpManager.Instance:SendJMMessageRequest(session.url .. "spin", session.offset, session.token, request,
        false, function(_, data)
            session.spinning = false
            local reply = pb.decode("api.ActionResponse", data)
            if reply.code ~= Succeed then
                print(string.format("spin refused: %s", reply.description))
                return
            end
            session.user:Update(reply.user)
            local now = session.user:GetCoin()
            print(string.format("spin: %+d coins, now %d", now - before, now))
            ShowCoins()
            AutoSpin()
        end, Failed("spin", function() session.spinning = false end))
end

local function LogIn(url)
    local user = Host.UserInfo.Create()
    local request = pb.new("api.LoginRequest", { udid = user:GetUdid(), platform = 0, appVersion = "1.0.83" })
    Host.HttpManager.Instance:SendJMLoginRequest(url .. "login", request, false, function(_, data)
        local reply = pb.decode("api.LoginResponse", data)
        if reply.code ~= Succeed then
            print(string.format("login refused: code %d", reply.code))
            return
        end
        user:Update(reply.user)
        session = { url = url, token = reply.token, offset = reply.offset, user = user }
        print(string.format("logged in: %d coins", user:GetCoin()))
        ShowCoins()
        AutoSpin()
    end, Failed("login"))
end

local function Chat(address, port)
    local sockets = Host.SocketManager.Instance
    local heartbeat = pb.encode("api.HeartbeatReqMessage", {})
    local beats = 0
    local connection = nil
    sockets:OnConnectSuccess(function(id)
        print("chat: connected")
        connection = id
        sockets:Send(id, heartbeat, Heartbeat)
    end)
    sockets:OnConnectError(function(_, problem) print("chat: cannot connect: " .. problem) end)
    sockets:OnReceiveError(function(_, problem) print("chat: the connection ended: " .. problem) end)
    sockets:OnMessageSuccess(function(_, messageType, data)
        if messageType == -Heartbeat then
            beats = beats + 1
            local reply = pb.decode("api.HeartbeatRespMessage", data)
            print(string.format("chat: heartbeat %d answered at %d", beats, reply.serverTime))
        end
    end)
    sockets:ConnectToServer(address, port, Servers.timeOutMs)
    Host.HotfixedManager.Instance:StartCoroutine(function()
        while true do
            coroutine.yield(Engine.WaitForSeconds(HeartbeatSeconds))
            if connection then sockets:Send(connection, heartbeat, Heartbeat) end
        end
    end)
end

-- The store: one product bought from the Buy button. Every purchase the store hands over (event
-- 18, also one left unconfirmed by an earlier run) is logged and confirmed; a game with a server
-- would have it validated there first.
local BuyProduct = "coins_small"
-- Tests set this preference to have the game buy on its own once the lobby opens.
local AutoBuysKey = "sample.autoBuys"

local function ListenForPurchases()
    local store = Host.GoogleSdk.Instance
    Host.Custom.CSEventManager.Instance:AddListener(function(event)
        if event.EventID ~= Host.Custom.EventBaseID.PAYMENT_PURCHASE then return end
        print(string.format("purchase: %s delivered", event.EventSrc.id))
        store:ControlPaymentSuccess(event.EventSrc.receipt)
        print("purchase: confirmed")
    end)
    store:SetEnterGameFlag(true)
end

local function Buy()
    local store = Host.GoogleSdk.Instance
    if not store:GetValidFlag() then
        print("buy: the store is not ready")
        return
    end
    print("buy: " .. store:GetProductMetaInfo(BuyProduct))
    store:StartPurchase(BuyProduct)
end

-- A Buy button under the Spin button, made the same way.
local function AddBuyButton(spinButton)
    local canvas = spinButton.gameObject.transform.parent
    local function Node(name, kind)
        local node = Engine.SceneObject(name)
        node.transform:SetParent(canvas, false)
        local part = node:AddComponent(kind)
        part.rectTransform.anchoredPosition = Engine.Vector2(0, -560)
        part.rectTransform.sizeDelta = Engine.Vector2(320, 120)
        return part
    end
    local face = Node("Buy", Engine.Image)
    face.color = Engine.Color(0.3, 0.75, 0.35, 1)
    local caption = Node("BuyCaption", Engine.Text)
    caption.text = "Buy"
    caption.fontSize = 48
    caption.alignment = Engine.Text.Anchor.MiddleCenter
    caption.raycastTarget = false
    face.gameObject:AddComponent(Engine.Button).onClick:AddListener(Buy)
end

-- `coins` is the text that shows the balance, `button` the Spin button.
function Lobby.Start(coins, button)
    AddBuyButton(button)
    ListenForPurchases()
    local buys = Host.DataUtils.GetReadInt(AutoBuysKey, 0)
    if buys > 0 then
        Host.DataUtils.SetSaveInt(AutoBuysKey, buys - 1)
        Buy()
    end
    coinsText = coins
    spinButton = button
    button.onClick:AddListener(function()
        Host.AudioManager.PlaySound(Host.AudioKey.general_button)
        Spin()
    end)
    Host.AudioManager.PlayMusic(Host.AudioKey.bgm_level)
    local url = Servers.game
    if url == "" then
        print("no game server in this content: playing offline")
        coins.text = "offline"
    else
        LogIn(url)
    end
    if Servers.chat ~= "" then Chat(Servers.chat, Servers.chatPort) end
end

return Lobby
