#pragma once

#include "base/fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

namespace api {
class BuffItem;
class ConfigItem;
class Item;
class ShopItem;
class ShopTag;
}  // namespace api

namespace host {

// The reward and shop entries that the game-configuration records hold. Each is built from its
// message in one step; the scripts read and change the fields.

struct ConfigItem : std::enable_shared_from_this<ConfigItem> {
    std::int32_t Id = 0;
    std::string Description;
    std::int32_t Type1 = 0;
    std::int32_t Type2 = 0;
    std::string LinkId;
    std::string Icon;
    std::int64_t Duration = 0;
    std::string Name;
    std::string Subtitle;

    static std::shared_ptr<ConfigItem> Create(const api::ConfigItem& message);

    static constexpr auto Fields() {
        using T = ConfigItem;
        return std::tuple{base::Field{"Id", &T::Id},
                          base::Field{"Description", &T::Description},
                          base::Field{"Type1", &T::Type1},
                          base::Field{"Type2", &T::Type2},
                          base::Field{"LinkId", &T::LinkId},
                          base::Field{"Icon", &T::Icon},
                          base::Field{"Duration", &T::Duration},
                          base::Field{"Name", &T::Name},
                          base::Field{"Subtitle", &T::Subtitle}};
    }
};

struct BuffItem : std::enable_shared_from_this<BuffItem> {
    std::int32_t Id = 0;
    std::string Type;
    std::string Description;
    std::int32_t Duration = 0;
    std::int32_t Expire = 0;
    std::string Multiple;
    std::string Subtitle;
    std::string Name;

    static std::shared_ptr<BuffItem> Create(const api::BuffItem& message);

    static constexpr auto Fields() {
        using T = BuffItem;
        return std::tuple{base::Field{"Id", &T::Id},
                          base::Field{"Type", &T::Type},
                          base::Field{"Description", &T::Description},
                          base::Field{"Duration", &T::Duration},
                          base::Field{"Expire", &T::Expire},
                          base::Field{"Multiple", &T::Multiple},
                          base::Field{"Subtitle", &T::Subtitle},
                          base::Field{"Name", &T::Name}};
    }
};

/// The twelve fields that Item and ShopItem share. ItemInfo and BuffInfo are absent unless the
/// message carried them.
template <class Self>
struct ItemFields : std::enable_shared_from_this<Self> {
    std::int32_t Id = 0;
    std::string Description;
    std::string Icon;
    std::int32_t UnknownItem = 0;  // the message's `item`
    std::int32_t Num = 0;
    std::string ActivityId;
    std::string Type;
    std::int32_t Buff = 0;
    std::shared_ptr<ConfigItem> ItemInfo;
    std::shared_ptr<BuffItem> BuffInfo;
    std::int64_t ExpireAt = 0;
    std::string Mark;

    static constexpr auto Fields() {
        using T = ItemFields;
        return std::tuple{base::Field{"Id", &T::Id},
                          base::Field{"Description", &T::Description},
                          base::Field{"Icon", &T::Icon},
                          base::Field{"UnknownItem", &T::UnknownItem},
                          base::Field{"Num", &T::Num},
                          base::Field{"ActivityId", &T::ActivityId},
                          base::Field{"Type", &T::Type},
                          base::Field{"Buff", &T::Buff},
                          base::Field{"ItemInfo", &T::ItemInfo},
                          base::Field{"BuffInfo", &T::BuffInfo},
                          base::Field{"ExpireAt", &T::ExpireAt},
                          base::Field{"Mark", &T::Mark}};
    }
};

struct Item : ItemFields<Item> {
    static std::shared_ptr<Item> Create(const api::Item& message);
};

struct ShopItem : ItemFields<ShopItem> {
    static std::shared_ptr<ShopItem> Create(const api::ShopItem& message);
};

struct ShopTag : std::enable_shared_from_this<ShopTag> {
    std::int32_t Id = 0;
    std::string Description;
    std::string Icon;

    static std::shared_ptr<ShopTag> Create();
    void Update(const api::ShopTag& message);

    static constexpr auto Fields() {
        using T = ShopTag;
        return std::tuple{base::Field{"Id", &T::Id}, base::Field{"Description", &T::Description},
                          base::Field{"Icon", &T::Icon}};
    }
};

}  // namespace host
