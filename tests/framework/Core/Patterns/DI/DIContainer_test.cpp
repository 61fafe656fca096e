/*
 * Checks a container that binds values by type and key and puts them into objects that ask for
 * them. Providers declare the operations that yield values, and consumers declare the fields,
 * methods and properties to be filled. A test usually makes components, binds the providers,
 * injects a consumer and then looks at both its members and the log. The bindings are static and
 * shared by all tests, so the fixture clears them before and after each one. Many checks compare
 * the whole log, which makes the order of its messages part of the expected behaviour.
 */
#include "framework/Core/Patterns/DI/DIContainer.h"

#include "framework/Core/Patterns/DI/DIContextInject.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "tests/framework/support/FrameworkTest.h"
#include "tests/framework/support/LogLines.h"

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using testing::ErrorLogLine;
using testing::GreenInfoLine;
using testing::InfoLine;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::WarningLine;
using testing::ZarvoLines;

// Empty behaviours that serve as two distinct types to bind. Where a test reads a name from one,
// it is that of its game object.
class Sword : public engine::Behaviour { };
class Shield : public engine::Behaviour { };
struct Config {
    std::string name;
};

// Provides a sword under "main" and a plain configuration without a key.
class Armory : public engine::Behaviour, public IProvider {
public:
    static void DeclareInjection(DIMembers<Armory>& members)
    {
        // Operations are bound in the order they are declared, so the log names the sword before
        // the configuration.
        members.Provide("ProvideSword", &Armory::ProvideSword, ProvideAttribute("main"));
        members.Provide("ProvideConfig", &Armory::ProvideConfig, ProvideAttribute());
    }

    // Left null, it makes ProvideSword give nothing, which is how the tests get a failed binding.
    Sword* sword = nullptr;
    std::shared_ptr<Config> config;

private:
    // Private operations can be declared because DeclareInjection is itself a member of the class
    // and may take their addresses.
    Sword* ProvideSword() { return sword; }
    std::shared_ptr<Config> ProvideConfig() { return config; }
};

// Provides a shield without a key.
class Smithy : public engine::Behaviour, public IProvider {
public:
    static void DeclareInjection(DIMembers<Smithy>& members)
    {
        members.Provide("ProvideShield", &Smithy::ProvideShield, ProvideAttribute());
    }
    // Returns an engine reference where the armory returns a raw pointer and a shared one. Each
    // form is bound under the type it refers to, here Shield.
    engine::Ref<Shield> ProvideShield() { return shield; }

    Shield* shield = nullptr;
};

class Knight : public engine::Behaviour {
public:
    static void DeclareInjection(DIMembers<Knight>& members)
    {
        members.Field("weapon", &Knight::weapon, InjectAttribute("main"));
        members.Field("config", &Knight::config, InjectAttribute());
        // The visibility matters to derived classes: the field is filled when a Knight is
        // injected, but skipped when a Paladin takes over the knight's members.
        members.Field("secret", &Knight::secret, InjectAttribute(), MemberVisibility::Private);
        members.Method("Equip", &Knight::Equip, InjectAttribute());
        members.Property("Guard", &Knight::SetGuard, InjectAttribute());
    }

    engine::Ref<Sword> weapon;
    ObjectRef<Config> config;
    engine::Ref<Shield> secret;
    std::vector<std::string> journal;
    Shield* guard = nullptr;

private:
    // Uses both arguments without a check, so it relies on being called only when both were
    // resolved. The entry, such as "shield+cfg", shows which objects came in.
    void Equip(Shield* shield, Config* settings) { journal.push_back(shield->name() + "+" + settings->name); }
    void SetGuard(Shield* shield) { guard = shield; }
};

// Inherits the knight's marked members but its private one.
class Paladin : public Knight {
public:
    static void DeclareInjection(DIMembers<Paladin>& members)
    {
        // The base's fields are handled before the class's own "blessing". The inherited method
        // and property still come after all the fields, as the log of the missing bindings shows.
        members.Base<Knight>();
        members.Field("blessing", &Paladin::blessing, InjectAttribute("holy"));
    }
    engine::Ref<Sword> blessing;
};

// Provides a sword, then fails while providing a shield.
class Forge : public engine::Behaviour, public IProvider {
public:
    static void DeclareInjection(DIMembers<Forge>& members)
    {
        // Must stay ahead of the operation that throws, so that a test can see the sword bound
        // before the error.
        members.Provide("ProvideSword", &Forge::ProvideSword, ProvideAttribute("main"));
        members.Provide("ProvideShield", &Forge::ProvideShield, ProvideAttribute());
    }
    Sword* sword = nullptr;

private:
    Sword* ProvideSword() { return sword; }
    Shield* ProvideShield() { throw std::runtime_error("the forge is cold"); }
};

// Takes a sword, then fails while its shield is set.
class Squire : public engine::Behaviour {
public:
    static void DeclareInjection(DIMembers<Squire>& members)
    {
        // Declared before the failing property for the same reason: the weapon has to be in place
        // when the error comes.
        members.Field("weapon", &Squire::weapon, InjectAttribute("main"));
        members.Property("Guard", &Squire::SetGuard, InjectAttribute());
    }
    engine::Ref<Sword> weapon;

private:
    void SetGuard(Shield*) { throw std::runtime_error("no hands free"); }
};

// Not a provider at all.
class Peasant : public engine::Behaviour { };

class DIContainerTest : public testing::FrameworkTest {
protected:
    DIContainerTest()
    {
        // Bindings are static, so any left from an earlier test would answer lookups here or count
        // as duplicates.
        DIContainer::ClearDependencies();
        DIContainer::RegisterClass<Armory>();
        DIContainer::RegisterClass<Smithy>();
        DIContainer::RegisterClass<Knight>();
        DIContainer::RegisterClass<Paladin>();
    }
    ~DIContainerTest() override { DIContainer::ClearDependencies(); }

    template <typename T>
    static T* Make(const std::string& name)
    {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    Armory* MakeArmory(const std::string& name, Sword* sword, const std::string& config = "cfg")
    {
        auto* armory = Make<Armory>(name);
        // Bind calls the provider's operations right away, so the values have to be in place
        // before the armory is bound.
        armory->sword = sword;
        armory->config = std::make_shared<Config>(Config{config});
        return armory;
    }
    std::vector<std::string> Lines() { return ZarvoLines(log()); }
};

TEST_F(DIContainerTest, KeyedDuplicatesAreRefusedAndKeylessBindingsReplaced)
{
    Sword* first = Make<Sword>("first");
    Sword* second = Make<Sword>("second");
    DIContainer::Bind(MakeArmory("A1", first, "one"));
    DIContainer::Bind(MakeArmory("A2", second, "two"));

    EXPECT_THAT(Lines(),
        ElementsAre(InfoLine("[Bind]: Armory -> 'Sword' with key 'main'."),
            InfoLine("[Bind]: Armory -> 'Config' with key ''."),
            WarningLine(
                "[Bind]: Duplicate binding detected for 'Sword' with key 'main'. Skipping registration."),
            InfoLine("[Bind]: Armory -> 'Config' with key ''.")));
    // With a key the earlier binding stays, so "main" still gives the first sword. Without a key
    // the later one takes over, so the configuration is "two".
    EXPECT_EQ(DIContainer::Resolve<Sword>("main"), first);
    EXPECT_EQ(DIContainer::Resolve<Config>()->name, "two");
}

TEST_F(DIContainerTest, AProviderOperationThatGivesNothingBindsNothing)
{
    DIContainer::Bind(MakeArmory("A1", nullptr));
    EXPECT_THAT(Lines(), Contains(ErrorLogLine("[Bind]: Armory -> 'Sword' with key 'main' failed.")));
    const auto bound = DIContainer::GetRegisteredDependencies();
    // The failed sword leaves no entry for its type at all, unlike an unbound type, whose entry
    // stays behind empty. The failure also does not stop the configuration from being bound.
    EXPECT_FALSE(bound.contains(std::type_index(typeid(Sword))));
    EXPECT_EQ(bound.at(std::type_index(typeid(Config))).size(), 1u);
}

TEST_F(DIContainerTest, OnlyProvidersAreBound)
{
    DIContainer::Bind(Make<Peasant>("P"));
    DIContainer::Bind<Armory>(nullptr);
    EXPECT_THAT(Lines(),
        ElementsAre(ErrorLogLine("Instance does not contain the required component IProvider.Zarvo.Peasant"),
            ErrorLogLine("Instance cannot be null.")));
}

TEST_F(DIContainerTest, InjectionFillsFieldsMethodsAndPropertiesFromTheBindings)
{
    Sword* sword = Make<Sword>("sword");
    Shield* shield = Make<Shield>("shield");
    DIContainer::Bind(MakeArmory("A1", sword));
    auto* smithy = Make<Smithy>("S1");
    smithy->shield = shield;
    DIContainer::Bind(smithy);
    Knight* knight = Make<Knight>("K");
    // Drops the messages of the bindings, so that the comparison below covers the injection alone.
    log().Clear();
    DIContainer::Inject(knight);

    EXPECT_EQ(knight->weapon, sword);
    EXPECT_EQ(knight->config->name, "cfg");
    EXPECT_EQ(knight->secret, shield); // a private member of the class itself counts
    EXPECT_THAT(knight->journal, ElementsAre("shield+cfg"));
    EXPECT_EQ(knight->guard, shield);
    // Only the fields log a line when they are filled. That the method and the property were
    // served shows in the journal and in the guard.
    EXPECT_THAT(Lines(),
        ElementsAre(GreenInfoLine("[Injecting]: Sword -> Knight.weapon (Key: main)"),
            GreenInfoLine("[Injecting]: Config -> Knight.config (Key: )"),
            GreenInfoLine("[Injecting]: Shield -> Knight.secret (Key: )")));
}

TEST_F(DIContainerTest, MissingBindingsAreReportedPointByPointAndTheRestGoesOn)
{
    DIContainer::Bind(MakeArmory("A1", Make<Sword>("sword")));
    Paladin* paladin = Make<Paladin>("P");
    log().Clear();
    DIContainer::Inject(paladin);

    // The base's private field is not considered; the method's first parameter is unbound, its
    // second bound: one resolution error, then the method's.
    EXPECT_THAT(Lines(),
        ElementsAre(GreenInfoLine("[Injecting]: Sword -> Paladin.weapon (Key: main)"),
            GreenInfoLine("[Injecting]: Config -> Paladin.config (Key: )"),
            ErrorLogLine("[Resolve]: Sword with key 'holy' not found."),
            ErrorLogLine("[Injecting] Dependency 'Sword' with key 'holy' not found for 'Paladin.blessing'."),
            ErrorLogLine("[Resolve]: Shield with key '' not found."),
            ErrorLogLine("Failed to inject dependencies into method 'Equip' of class 'Paladin'."),
            ErrorLogLine("[Resolve]: Shield with key '' not found."),
            ErrorLogLine("Failed to inject dependency into property 'Guard' of class 'Paladin'.")));
    // Equip was not called at all, although its second argument could be resolved.
    EXPECT_TRUE(paladin->journal.empty());
    // Empty and yet without a message of its own: the two reports of a missing Shield belong to
    // the method and the property.
    EXPECT_FALSE(paladin->secret);
    EXPECT_TRUE(paladin->weapon);

    log().Clear();
    DIContainer::Inject<Knight>(nullptr);
    EXPECT_THAT(Lines(), ElementsAre(ErrorLogLine("Instance cannot be null.")));
}

TEST_F(DIContainerTest, AnErrorOfAProviderOrAPropertyEndsTheOperationAndKeepsWhatWasDone)
{
    DIContainer::RegisterClass<Forge>();
    DIContainer::RegisterClass<Squire>();
    Sword* sword = Make<Sword>("sword");
    Forge* forge = Make<Forge>("F");
    forge->sword = sword;
    // The operations run one after another and each result is bound before the next runs. Nothing
    // is rolled back, so the sword can be resolved after the error.
    EXPECT_THROW(DIContainer::Bind(forge), std::runtime_error);
    EXPECT_EQ(DIContainer::Resolve<Sword>("main"), sword);

    Smithy* smithy = Make<Smithy>("S");
    smithy->shield = Make<Shield>("shield");
    DIContainer::Bind(smithy);
    Squire* squire = Make<Squire>("Q");
    // The same holds for an injection: the weapon was set before the property threw, and it keeps
    // its value.
    EXPECT_THROW(DIContainer::Inject(squire), std::runtime_error);
    EXPECT_EQ(squire->weapon, sword);
}

TEST_F(DIContainerTest, UnbindingAllOrOneKey)
{
    // Unbinding a type that was never bound must pass without an error. Its message is cleared
    // below and not compared.
    DIContainer::UnBind<Sword>();
    DIContainer::Bind(MakeArmory("A1", Make<Sword>("sword")));
    log().Clear();
    DIContainer::UnBind<Sword>("other");
    DIContainer::UnBind<Sword>("main");
    DIContainer::UnBind<Config>();
    // Reports success a second time, because unbinding a whole type empties its registry but
    // leaves it in place.
    DIContainer::UnBind<Config>();
    EXPECT_THAT(Lines(),
        ElementsAre(WarningLine("No binding found for Sword with key 'other'."),
            GreenInfoLine("Unbound Sword with key main"), GreenInfoLine("Unbound all instances of Config"),
            GreenInfoLine("Unbound all instances of Config")));
    EXPECT_EQ(DIContainer::Resolve<Sword>("main"), nullptr);
    EXPECT_TRUE(DIContainer::GetRegisteredDependencies().at(std::type_index(typeid(Config))).empty());

    log().Clear();
    // Removes the registry of the type itself, not just its bindings, so the next unbinding has
    // nothing to work on and warns.
    DIContainer::ClearDependencies<Config>();
    DIContainer::UnBind<Config>();
    EXPECT_THAT(Lines(), ElementsAre(WarningLine("No registry found for Config.")));
}

TEST_F(DIContainerTest, ADestroyedBindingReadsAsAbsentAndMayBeMadeAgain)
{
    Sword* first = Make<Sword>("first");
    DIContainer::Bind(MakeArmory("A1", first));
    // Destroys the object at once, so the lookups that follow already meet a dead binding. They
    // must give null and an empty registry, not the old pointer.
    engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(DIContainer::Resolve<Sword>("main"), nullptr);
    EXPECT_TRUE(DIContainer::GetRegisteredDependencies().at(std::type_index(typeid(Sword))).empty());

    Sword* second = Make<Sword>("second");
    log().Clear();
    // Uses the key "main" again. The destroyed sword no longer counts, so this is a first binding
    // and not a refused duplicate.
    DIContainer::Bind(MakeArmory("A2", second));
    EXPECT_THAT(Lines(), Not(Contains(::testing::HasSubstr("Duplicate"))));
    EXPECT_EQ(DIContainer::Resolve<Sword>("main"), second);
}

TEST_F(DIContainerTest, ASceneInstallationBindsEveryProviderBeforeTheFirstInjection)
{
    // The consumer comes first in the scene; an inactive provider is not found.
    Knight* knight = Make<Knight>("K");
    Smithy* hidden = Make<Smithy>("hidden");
    hidden->shield = Make<Shield>("hidden shield");
    hidden->gameObject()->SetActive(false);
    Sword* sword = Make<Sword>("sword");
    MakeArmory("A1", sword);
    Make<Smithy>("S1")->shield = Make<Shield>("shield");

    DIContainer::InstallBindAndInjects();
    EXPECT_EQ(knight->weapon, sword);
    EXPECT_EQ(knight->guard->name(), "shield");
    // A single entry shows that Equip ran once, and with both arguments, although the knight
    // stands before the providers.
    EXPECT_THAT(knight->journal, ElementsAre("shield+cfg"));
}

TEST_F(DIContainerTest, ProvideAndBindInjectsEveryInjectedObjectAgain)
{
    Knight* knight = Make<Knight>("K");
    // Fills nothing, as no provider is bound yet, but the container remembers the knight for
    // later.
    DIContainer::Inject(knight);
    Knight* gone = Make<Knight>("gone");
    DIContainer::Inject(gone);
    // Remembered like the first knight, but destroyed before the next round, so it must not be
    // injected again or appear in the log.
    engine::Object::DestroyImmediate(gone->gameObject());
    EXPECT_FALSE(knight->weapon);

    Armory* armory = MakeArmory("A1", Make<Sword>("sword"));
    log().Clear();
    DIContainer::ProvideAndBind(armory);

    std::vector<std::string> injected;
    // The log also holds messages about bindings and about shields that are still missing, so only
    // the closing line of each injected object is kept.
    for (const std::string& line : Lines()) {
        if (line.find("[Injected]") != std::string::npos) {
            injected.push_back(line);
        }
    }
    // The remembered knight comes first and the new provider, which is injected as well, comes
    // last.
    EXPECT_THAT(injected, ElementsAre(InfoLine("[Injected]: Knight"), InfoLine("[Injected]: Armory")));
    EXPECT_TRUE(knight->weapon);
}

TEST_F(DIContainerTest, ValidationReportsEmptyFieldsThatNoProviderOfTheSceneProvides)
{
    Knight* armed = Make<Knight>("armed");
    armed->secret = Make<Shield>("own shield"); // holds an object: valid though nothing provides it
    Make<Knight>("bare");
    // An armory without a sword is enough here, because validation goes by what a provider
    // declares and not by what it would return. The weapon and the configuration therefore count
    // as provided.
    MakeArmory("A1", nullptr);

    log().Clear();
    DIContainer::ValidateDependencies();
    // The bare knight yields one report, for its empty field. The shields that its method and
    // property ask for are not counted.
    EXPECT_THAT(Lines(),
        ElementsAre(ErrorLogLine("[Validation] 1 dependencies are invalid:"),
            ErrorLogLine("[Validation] Knight is missing dependency Shield on object bare")));

    // Its own shield is null, but declaring the operation already makes the missing field valid.
    Make<Smithy>("S1");
    log().Clear();
    DIContainer::ValidateDependencies();
    EXPECT_THAT(Lines(), ElementsAre(GreenInfoLine("[Validation] All dependencies are valid.")));
}

TEST_F(DIContainerTest, TemplatesAreCopiedIntoTheScene)
{
    DIContainer::BindFromTemplate(nullptr);
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    DIContainer::BindFromTemplate(plain);
    EXPECT_THAT(Lines(),
        ElementsAre(ErrorLogLine("Template cannot be null."),
            ErrorLogLine("Template does not contain the required component IProvider.")));
    // The copy is made even though the template has no provider and an error was logged.
    EXPECT_NE(engine::GameObject::Find("Plain(Clone)"), nullptr);

    Armory* armory = MakeArmory("A1", nullptr);
    // Given a component, the call returns the matching component of the copy, so the caller never
    // gets the template itself.
    Armory* copy = DIContainer::BindFromTemplate(armory);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, armory);
    EXPECT_EQ(DIContainer::BindFromTemplate<Armory>(nullptr), nullptr);
}

// A context that binds a provider of its own before the scene is installed.
class RaceContext : public DIContextInject {
protected:
    void InstallBindings() override
    {
        auto* smithy = engine::GameObject::Create("own smithy")->AddComponent<Smithy>();
        smithy->shield = engine::GameObject::Create("own shield")->AddComponent<Shield>();
        DIContainer::Bind(smithy);
    }
};

class Counter : public engine::Behaviour {
public:
    void OnInjected() { ++count; }
    int count = 0;
};

TEST_F(DIContainerTest, AContextCopiesItsTemplatesBindsItsOwnAndInstallsTheScene)
{
    // The template lies under an inactive shelf, so only its copy, made at the top of the scene,
    // is found by the installation.
    engine::GameObject* shelf = engine::GameObject::Create("Shelf");
    shelf->SetActive(false);
    engine::GameObject* armoryTemplate = engine::GameObject::Create("Armory template");
    armoryTemplate->transform()->SetParent(shelf->transform());
    armoryTemplate->AddComponent<Armory>()->config = std::make_shared<Config>(Config{"from template"});
    Knight* knight = Make<Knight>("K");
    Counter* counter = Make<Counter>("counter");
    // Kept in a variable because the same listener has to be taken off at the end. The event is
    // static, so one left behind would outlast the counter it points to.
    const engine::Action<> listener(counter, &Counter::OnInjected);
    DIContextInject::OnDependenciesInjected() += listener;

    engine::GameObject* contextObject = engine::GameObject::Create("Context");
    // The object stays inactive while the component is added and its list filled. Otherwise the
    // context could start with an empty list. Activating it runs the whole installation at once,
    // so the checks need no frame.
    contextObject->SetActive(false);
    // The null entry must not stop the installation: the template before it is still copied and
    // the scene still served.
    contextObject->AddComponent<RaceContext>()->autoInjectObjects = {armoryTemplate, nullptr};
    contextObject->SetActive(true);

    EXPECT_NE(engine::GameObject::Find("Armory template(Clone)"), nullptr);
    // The value set on the template is carried over to its copy, which is the one that provides
    // it.
    EXPECT_EQ(knight->config->name, "from template");
    EXPECT_EQ(knight->guard->name(), "own shield");
    EXPECT_EQ(counter->count, 1);
    DIContextInject::OnDependenciesInjected() -= listener;
}

} // namespace
} // namespace Zarvo
