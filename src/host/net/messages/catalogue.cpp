#include "host/net/messages/catalogue.h"

#include "api/enums.pb.h"
#include "api/extras.pb.h"
#include "api/features.pb.h"
#include "api/game_config.pb.h"
#include "api/game_server.pb.h"
#include "api/message_id.pb.h"
#include "api/player.pb.h"
#include "api/socket.pb.h"

namespace host {

std::vector<const google::protobuf::FileDescriptor*> MessageCatalogue() {
    return {api::ResponseCode_descriptor()->file(),  api::ConstantConfig::descriptor()->file(),
            api::FeaturesData::descriptor()->file(), api::GameInfo::descriptor()->file(),
            api::LoginRequest::descriptor()->file(), api::id::MessageId_descriptor()->file(),
            api::UserInfo::descriptor()->file(),     api::HeartbeatReqMessage::descriptor()->file()};
}

}  // namespace host
