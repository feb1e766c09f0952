/*
 * Reaches fields, properties, methods and statics of other types by name through accessor objects,
 * and checks what happens when a name, type or object does not fit. Initialisers at namespace
 * scope register the target types and their accessors; tests that bind accessors assert the
 * resulting flags first. InternalAccess::Make builds an accessor with bound handles,
 * SetCurrentObject picks the instance, and ReflectionValueHelper reads, writes or invokes through
 * the handles. Static handles, the hasAssignedStatics flag and Player::s_count are shared by the
 * whole process, so a change made in one test is seen by those that run later.
 */
#include <gtest/gtest.h>

// Field lists here are never read or written as JSON elsewhere: their JSON code is made here.
#include "engine/content/JsonTraits.h"
#include "core/reflection/InspectorAttributes.h"
#include "core/reflection/InternalAccess.h"

namespace vurn {
namespace {

struct Weapon {
    int damage = 3;
};

// Target of the accessor tests, with one member of each kind that a handle can bind to.
class Player {
public:
    int health = 10;
    Weapon weapon;
    static inline int s_count = 2;

    int Mana() const { return mana; }
    void SetMana(int value) {
        mana = value;
        // Counts calls of the setter, which is how a test can tell a skipped write from one that
        // stored an equal value.
        ++manaWrites;
    }
    int Heal(int amount) { return health += amount; }
    static std::vector<std::string> Names() { return {"a", "b"}; }

    int mana = 5;
    int manaWrites = 0;
};

// The target is found from the class name less its "Access" ending, here Weapon, in the library
// that LookInAssembly returns. Renaming the class or its registered name breaks the link.
class WeaponAccess : public InternalAccess::AccessType {
public:
    InternalAccess::ValueHandle<int> damage;
    const char* LookInAssembly() const override { return CodeLibraries::Game; }
};

// A handle binds to the target member with the same registered name, unless the registration
// supplies another.
class PlayerAccess : public InternalAccess::AccessType {
public:
    InternalAccess::ValueHandle<int> health;
    InternalAccess::ValueHandle<int> Mana;
    // No such member exists on Player; this handle covers the unmatched case.
    InternalAccess::ValueHandle<int> missing;
    InternalAccess::MethodHandle heal;
    // Yields a ready accessor for the nested object in place of its plain value.
    InternalAccess::AccessedValueHandle<WeaponAccess> weapon;
    // Belongs to the class and not to one accessor, so it is filled by the binding of statics
    // rather than by Make.
    static inline InternalAccess::ValueHandle<int> s_count;
    const char* LookInAssembly() const override { return CodeLibraries::Game; }
};

const bool reflected = [] {
    Reflect<Weapon>(CodeLibraries::Game, "Weapon").Field("damage", &Weapon::damage).Done();
    Reflect<Player>(CodeLibraries::Game, "Player")
        .Field("health", &Player::health)
        .Field("weapon", &Player::weapon)
        .StaticField("s_count", &Player::s_count)
        .Property("Mana", &Player::Mana, &Player::SetMana)
        .Method("Heal", &Player::Heal)
        .StaticMethod("Names", &Player::Names)
        .Done();
    Reflect<WeaponAccess>(CodeLibraries::Game, "WeaponAccess").Field("damage", &WeaponAccess::damage).Done();
    // The accessor has to be reflected too, since its handles are themselves found through their
    // registered fields. The third argument given for heal maps it to the method "Heal", whose
    // capital letter would otherwise prevent a match.
    Reflect<PlayerAccess>(CodeLibraries::Game, "PlayerAccess")
        .Field("health", &PlayerAccess::health)
        .Field("Mana", &PlayerAccess::Mana)
        .Field("missing", &PlayerAccess::missing)
        .Field("heal", &PlayerAccess::heal, "Heal")
        .Field("weapon", &PlayerAccess::weapon)
        .StaticField("s_count", &PlayerAccess::s_count)
        .Done();
    return true;
}();

// The ending is removed only from the end of the name: "Access" alone leaves an empty string, and
// "AccessPlayer" is unchanged. Lookup then needs both the name and the right library, otherwise it
// gives null.
TEST(InternalAccess, ActualTypeNameDropsTrailingAccess) {
    const std::pair<const char*, const char*> cases[] = {
        {"PlayerAccess", "Player"}, {"Access", ""}, {"AccessPlayer", "AccessPlayer"}, {"Player", "Player"}};
    for (const auto& [name, expected] : cases) EXPECT_EQ(InternalAccess::GetAccessActualTypeName(name), expected);
    EXPECT_EQ(InternalAccess::GetTypeFromName("Player", CodeLibraries::Game), ReflectionRegistry::Of<Player>());
    EXPECT_EQ(InternalAccess::GetTypeFromName("Player", CodeLibraries::Engine), nullptr);
    EXPECT_EQ(InternalAccess::GetTypeFromName("Player", nullptr), nullptr);
}

TEST(InternalAccess, BoundHandlesReadAndWriteTheCurrentObject) {
    ASSERT_TRUE(reflected);
    auto access = InternalAccess::Make<PlayerAccess>();
    EXPECT_EQ(access->type, ReflectionRegistry::Of<Player>());
    // An accessor tests as false until it has a current object.
    EXPECT_FALSE(static_cast<bool>(*access));
    // Without a current object every read is the default.
    EXPECT_EQ(ReflectionValueHelper::GetValue(access->health), 0);

    Player player;
    // The accessor works on this very object and not on a copy, so player must stay alive while
    // the handles are used.
    access->SetCurrentObject(&player);
    EXPECT_EQ(ReflectionValueHelper::GetValue(access->health), 10);
    EXPECT_TRUE(ReflectionValueHelper::SetValue(access->health, 12));
    EXPECT_EQ(player.health, 12);

    // Writing the value a member already holds succeeds without writing.
    EXPECT_TRUE(ReflectionValueHelper::SetValue(access->Mana, 5));
    // Mana starts at 5, so writing 5 must not reach the setter. Setters with side effects
    // therefore do not run for an unchanged value, although the call reports success.
    EXPECT_EQ(player.manaWrites, 0);
    EXPECT_TRUE(ReflectionValueHelper::SetValue(access->Mana, 6));
    EXPECT_EQ(player.manaWrites, 1);

    // An unknown member leaves its handle missing.
    EXPECT_EQ(access->missing, nullptr);
    EXPECT_EQ(ReflectionValueHelper::GetValue(access->missing), 0);
    EXPECT_FALSE(ReflectionValueHelper::SetValue(access->missing, 1));

    // Health was set to 12 above, so healing by 3 returns 15.
    EXPECT_EQ(ReflectionValueHelper::InvokeMethodOrReturnDefault<int>(access->heal, {std::any(3)}), 15);
    std::any result;
    // A string where the method takes an int makes the call fail with false and an empty result,
    // not with an exception.
    EXPECT_FALSE(ReflectionValueHelper::TryInvokeMethod(access->heal, result, {std::any(std::string("x"))}));
    EXPECT_FALSE(result.has_value());
    EXPECT_FALSE(ReflectionValueHelper::TryInvokeMethod(nullptr, result));

    auto weapon = ReflectionValueHelper::GetAccess(access->weapon);
    ASSERT_NE(weapon, nullptr);
    // The nested accessor points at the weapon inside player, so writes through it would change
    // player itself.
    EXPECT_EQ(weapon->CurrentObject(), &player.weapon);
    EXPECT_EQ(ReflectionValueHelper::GetValue(weapon->damage), 3);
}

TEST(InternalAccess, StaticHandlesAreBoundOnFirstUse) {
    ASSERT_TRUE(reflected);
    auto access = InternalAccess::Make<PlayerAccess>();
    Player player;
    access->SetCurrentObject(&player);
    ReflectionValueHelper::GetValue(access->health);  // any handle read binds the statics
    EXPECT_TRUE(InternalAccess::hasAssignedStatics);
    ASSERT_NE(PlayerAccess::s_count, nullptr);
    EXPECT_EQ(ReflectionValueHelper::GetValue(PlayerAccess::s_count), 2);
    // The new value stays for the rest of the process, which is why the later statics test
    // compares with Player::s_count and not with a number.
    EXPECT_TRUE(ReflectionValueHelper::SetValue(PlayerAccess::s_count, 4));
    EXPECT_EQ(Player::s_count, 4);
    // The same address twice shows that the information is built once for each accessor type and
    // then shared.
    EXPECT_EQ(&AccessInfo<PlayerAccess>::Info(), &AccessInfo<PlayerAccess>::Info());
    EXPECT_EQ(AccessInfo<PlayerAccess>::Info().type, ReflectionRegistry::Of<Player>());
}

// Counts its own constructions, which exposes a binding step that creates objects of types that
// are not accessors.
struct Counted {
    static inline int made = 0;
    Counted() { ++made; }
};
const bool countedReflected = Reflect<Counted>(CodeLibraries::Game, "Counted").Done();

TEST(InternalAccess, BindingTheStaticsMakesNothingButAccessors) {
    ASSERT_TRUE(reflected && countedReflected);
    // An earlier test may already have bound the statics. Clearing the flag makes the call below
    // do the work again, so the count is taken around a real pass.
    InternalAccess::hasAssignedStatics = false;
    const int before = Counted::made;
    InternalAccess::AssignStatics();
    EXPECT_EQ(Counted::made, before);
    EXPECT_TRUE(InternalAccess::hasAssignedStatics);
    ASSERT_NE(PlayerAccess::s_count, nullptr);
    EXPECT_EQ(ReflectionValueHelper::GetValue(PlayerAccess::s_count), Player::s_count);
}

// Describes its members through a field list, which the registration picks up with Fields()
// instead of naming each one.
struct Listed {
    int score = 1;
    std::string title = "t";
    static void DescribeFields(engine::FieldList<Listed>& f) {
        f.Add("score", &Listed::score);
        f.Add("title", &Listed::title).With<ReadOnlyAttribute>();
    }
};
// Names its target by type through the base class, so it needs no library override.
class ListedAccess : public InternalAccess::AccessTypeOf<Listed> {
public:
    InternalAccess::ValueHandle<std::string> title;
};
const bool listedReflected = Reflect<Listed>(CodeLibraries::Game, "Listed").Fields().Done() &&
                             Reflect<ListedAccess>(CodeLibraries::Game, "ListedAccess")
                                 .Field("title", &ListedAccess::title)
                                 .Done();

TEST(InternalAccess, FieldListsAreReachableByName) {
    ASSERT_TRUE(listedReflected);
    auto access = InternalAccess::Make<ListedAccess>();
    Listed listed;
    access->SetCurrentObject(&listed);
    EXPECT_EQ(ReflectionValueHelper::GetValue(access->title), "t");
    // The read-only attribute on title does not block a write through a handle; it is just
    // metadata that can be queried, as the last check shows.
    EXPECT_TRUE(ReflectionValueHelper::SetValue(access->title, std::string("u")));
    EXPECT_EQ(listed.title, "u");
    EXPECT_TRUE(engine::FieldsOf<Listed>().Find("title")->HasAttribute<ReadOnlyAttribute>());
}

TEST(InspectorAttributes, StringInListFromAStaticMethod) {
    ASSERT_TRUE(reflected);
    // The list comes from calling the named static method on the type when the attribute is built.
    StringInList fromMethod(ReflectionRegistry::Of<Player>(), "Names");
    ASSERT_TRUE(fromMethod.List.has_value());
    EXPECT_EQ(*fromMethod.List, (std::vector<std::string>{"a", "b"}));
    // An unknown name, an instance method returning int and a null type all leave the list without
    // a value, which differs from an empty list.
    EXPECT_FALSE(StringInList(ReflectionRegistry::Of<Player>(), "NoSuchMethod").List.has_value());
    EXPECT_FALSE(StringInList(ReflectionRegistry::Of<Player>(), "Heal").List.has_value());
    EXPECT_FALSE(StringInList(nullptr, "Names").List.has_value());
    EXPECT_EQ(StringInList({"x"}).List, (std::vector<std::string>{"x"}));
}

} // namespace
} // namespace vurn
