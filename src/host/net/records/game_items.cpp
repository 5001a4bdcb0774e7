#include "host/net/records/game_items.h"

#include "api/game_config.pb.h"

namespace host {
namespace {

template <class Record, class Message>
std::shared_ptr<Record> ItemFrom(const Message& m) {
    auto item = std::make_shared<Record>();
    item->Id = m.id();
    item->Description = m.description();
    item->Icon = m.icon();
    item->UnknownItem = m.item();
    item->Num = m.num();
    item->ActivityId = m.activityid();
    item->Type = m.type();
    item->Buff = m.buff();
    if (m.has_iteminfo()) item->ItemInfo = ConfigItem::Create(m.iteminfo());
    if (m.has_buffinfo()) item->BuffInfo = BuffItem::Create(m.buffinfo());
    item->ExpireAt = m.expireat();
    item->Mark = m.mark();
    return item;
}

}  // namespace

std::shared_ptr<ConfigItem> ConfigItem::Create(const api::ConfigItem& m) {
    auto item = std::make_shared<ConfigItem>();
    item->Id = m.id();
    item->Description = m.description();
    item->Type1 = m.type1();
    item->Type2 = m.type2();
    item->LinkId = m.linkid();
    item->Icon = m.icon();
    item->Duration = m.duration();
    item->Name = m.name();
    item->Subtitle = m.subtitle();
    return item;
}

std::shared_ptr<BuffItem> BuffItem::Create(const api::BuffItem& m) {
    auto item = std::make_shared<BuffItem>();
    item->Id = m.id();
    item->Type = m.type();
    item->Description = m.description();
    item->Duration = m.duration();
    item->Expire = m.expire();
    item->Multiple = m.multiple();
    item->Subtitle = m.subtitle();
    item->Name = m.name();
    return item;
}

std::shared_ptr<Item> Item::Create(const api::Item& message) {
    return ItemFrom<Item>(message);
}

std::shared_ptr<ShopItem> ShopItem::Create(const api::ShopItem& message) {
    return ItemFrom<ShopItem>(message);
}

std::shared_ptr<ShopTag> ShopTag::Create() {
    return std::make_shared<ShopTag>();
}

void ShopTag::Update(const api::ShopTag& m) {
    Id = m.id();
    Description = m.description();
    Icon = m.icon();
}

}  // namespace host
