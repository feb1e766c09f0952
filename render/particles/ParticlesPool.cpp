// ParticlesPool: caches by template and colour kind, spawning, kill times and recolouring.
#include "render/particles/ParticlesPool.h"

#include <algorithm>

#include "core/time/Time.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "core/debug/DebugOptions.h"
#include "render/colors/GameplayColorBlend.h"
#include "render/colors/GameplayColorBlender.h"
#include "render/particles/ParticleAssetReference.h"

namespace vurn {

namespace {

// Keeps one growing cache of hidden instances per template and colour kind, and lends them out as
// handles. A spawn finds or makes the cache, grows it if nothing is free, stamps a free slot with
// a new id and kill time, and adds the handle to the active list; the caller then places and
// enables the instance. Update, RemoveImmediately and RemoveAll give slots back through ReturnAt,
// which keeps the active list, the free list and the active count in step. A colour change event
// recolours the cached instances of that kind, in use or not.
bool IsNoteColorType(NoteColorType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kNoteColorTypeCount;
}

const ParticleColorReplacements* ReplacementsFor(NoteColorType type) {
    const GameplayColorBlend* blend = GameplayColorBlend::ColorBlendForNoteColorType(type);
    return blend ? &blend->particleColorReplacements : nullptr;
}

// Order matters: spawning pairs an instance's systems with the template copy's by index, so both
// lists must come from this same search.
void CollectSystems(engine::GameObject& object, std::vector<engine::Handle<engine::ParticleSystem>>& out) {
    static thread_local std::vector<engine::ParticleSystem*> found;
    object.GetComponentsInChildren(found, true);
    out.clear();
    out.reserve(std::max<std::size_t>(4, found.size()));
    for (engine::ParticleSystem* system : found) out.emplace_back(system);
}

// The object first, then its descendants depth first.
void SetLayerRecursively(engine::Transform* transform, int layer) {
    if (!transform) return;
    transform->gameObject()->SetLayer(layer);
    for (engine::Transform* child : transform->Children()) SetLayerRecursively(child, layer);
}

} // namespace

void ParticlesPool::Start() {
    inactiveParticlesContainer = transform();
    // The callback captures this pool, so OnDestroy must drop the subscription.
    m_colorChanged = GameplayColorBlender::OnNoteColorChanged().SubscribeScoped(
        [this](NoteColorType type) { OnNoteColorChanged(type); });
}

void ParticlesPool::OnDestroy() { m_colorChanged.Reset(); }

// The fallback lets caches be made before Start has set the container.
engine::Transform* ParticlesPool::Container() const {
    engine::Transform* container = inactiveParticlesContainer.Get();
    return container ? container : transform();
}

ParticleCache* ParticlesPool::GetParticleCacheForAssetWithColor(ParticleAssetReference* asset,
                                                                NoteColorType noteColorType) {
    if (!asset || !IsNoteColorType(noteColorType)) return nullptr;
    auto& slot = asset->cacheForNoteType[static_cast<std::size_t>(noteColorType)];
    // The reference remembers its cache weakly, so once the pool that owned it is gone the slot is
    // empty and the lookup starts again.
    if (auto held = slot.lock()) return held.get();
    engine::ObjectTemplate* tmpl = nullptr;
    if (!AssetReferenceHelpers::TryGetLoadedAsset(asset, tmpl, true) || !tmpl) return nullptr;

    const auto key = std::make_pair(tmpl->GetInstanceID(), static_cast<int>(noteColorType));
    ParticleCache* cache = nullptr;
    std::shared_ptr<ParticleCache> owner;
    if (auto it = _particleCaches.find(key); it != _particleCaches.end()) {
        cache = it->second;
        // The map holds bare pointers, so the owning pointer is looked up here; the reference's
        // weak slot can only be set from it.
        for (const auto& made : particleCaches)
            if (made.get() == cache) owner = made;
    } else {
        owner = std::make_shared<ParticleCache>();
        cache = owner.get();
        cache->asset = tmpl;
        cache->forColor = noteColorType;
        if (engine::GameObject* copy = engine::Instantiate(tmpl, Container(), false)) {
            copy->SetActive(false);
            cache->spawnedAsset = copy;
            CollectSystems(*copy, cache->assetSystems);
        }
        _particleCaches.emplace(key, cache);
        particleCaches.push_back(owner);
    }
    // References to one template share a cache and raise its default to the longest: 1.5 s and 2 s
    // give 2 s for both.
    cache->defaultKillTime = std::max(cache->defaultKillTime, asset->killAfterTimerDefault);
    slot = owner;
    return cache;
}

// minimumSize counts all instances, not just free ones. Holding 4 with 16 asked adds 12; holding
// 16 all in use with 1 asked adds 16; holding 16 with one free and 16 asked adds none.
void ParticlesPool::EnsureEnoughParticlesAvailable(ParticleCache* cache, int minimumSize) {
    if (!cache) return;
    const int count = cache->Count();
    const bool shortOf = count < minimumSize;
    const bool noneFree = cache->availableParticles.Length == 0;
    if (!shortOf && !noneFree) return;
    // All in use: double a cache that is already big enough.
    const int toAdd = shortOf ? minimumSize - count : std::max(count, minimumSize);
    const ParticleColorReplacements* replacements =
        cache->forColor == NoteColorType::Default ? nullptr : ReplacementsFor(cache->forColor);
    const int particlesLayer = engine::LayerMask::NameToLayer("Particles");
    // Growing can move the entries, so a CachedParticle reference must not be kept across this
    // call. Handles survive because they store an index.
    cache->particles.reserve(static_cast<std::size_t>(count + toAdd));
    for (int i = 0; i < toAdd; ++i) {
        ParticleCache::CachedParticle entry;
        engine::GameObject* instance = engine::Instantiate(cache->asset.Get(), Container(), false);
        entry.instance = instance;
        if (instance) {
            entry.animation = instance->GetComponent<engine::Animation>();
            for (engine::Transform* child : instance->transform()->Children()) entry.children.emplace_back(child->gameObject());
            CollectSystems(*instance, entry.systems);
        }
        // Comes after the animation and children are collected, because they decide what gets
        // switched off.
        entry.Disable();
        for (const auto& handle : entry.systems) {
            engine::ParticleSystem* system = handle.Get();
            if (!system) continue;
            if (replacements) ReplaceParticleColours(system, replacements);
            if (particlesLayer >= 0) system->gameObject()->SetLayer(particlesLayer);
        }
        cache->particles.push_back(std::move(entry));
        cache->availableParticles.Add(cache->Count() - 1);
    }
}

ActiveParticle ParticlesPool::SpawnParticleForAssetWithColor(int layer, ParticleAssetReference* asset,
                                                             NoteColorType noteColorType, float killAfterTime) {
    ParticleCache* cache = GetParticleCacheForAssetWithColor(asset, noteColorType);
    if (!cache || DebugOptions::DisableParticles || engine::Graphics::drawsNothing()) return {};
    EnsureEnoughParticlesAvailable(cache, 1);
    if (cache->availableParticles.Length == 0) return {};
    float kill = killAfterTime > 0.0f ? killAfterTime : cache->defaultKillTime;
    if (!(kill > 0.0f)) kill = 1.0f;
    const int index = cache->availableParticles.Pop();
    ParticleCache::CachedParticle& slot = cache->particles[static_cast<std::size_t>(index)];
    const float now = Time::time();
    slot.spawnedAtTime = now;
    slot.active = true;
    slot.killAtTime = now + kill;
    // The new id is what makes handles from the slot's earlier uses stale. Ids start at 1 in each
    // cache.
    slot.activeId = cache->nextActiveId++;
    ++cache->currentActiveCount;
    cache->maxActiveCount = std::max(cache->maxActiveCount, cache->currentActiveCount);
    const ActiveParticle handle{slot.activeId, cache, index};

    // Undo whatever the last user switched off.
    const std::size_t shared = std::min(slot.systems.size(), cache->assetSystems.size());
    // Only the emission switch is restored; other changes made to a system stay. Systems are
    // paired by index up to the shorter list, and a missing one is skipped.
    for (std::size_t i = 0; i < shared; ++i) {
        engine::ParticleSystem* system = slot.systems[i].Get();
        const engine::ParticleSystem* reference = cache->assetSystems[i].Get();
        if (system && reference) system->emission.enabled = reference->emission.enabled;
    }
    if (engine::GameObject* instance = slot.instance.Get()) SetLayerRecursively(instance->transform(), layer);
    activeParticles.Add(handle);
    return handle;
}

// Replaces the kill time, earlier or later: called at 10 s with 0.5 it sets 10.5. Through a stale
// handle the write lands in the shared empty entry and has no effect.
void ParticlesPool::RemoveLater(const ActiveParticle& handle, float removeInSeconds) {
    handle.particle().killAtTime = Time::time() + removeInSeconds;
}

void ParticlesPool::RemoveImmediately(const ActiveParticle& handle) {
    const engine::GameObject* instance = handle.particle().instance.Get();
    if (!instance) return;
    // A returned slot still resolves through its old handle, so the active list decides: an
    // instance not in it is not returned twice.
    for (int i = 0; i < activeParticles.Length; ++i)
        if (activeParticles.Values[static_cast<std::size_t>(i)].particle().instance.Get() == instance) {
            ReturnAt(i);
            return;
        }
}

void ParticlesPool::RemoveAll() {
    for (int i = activeParticles.Length - 1; i >= 0; --i) ReturnAt(i);
}

void ParticlesPool::ReturnAt(int position) {
    // Copied, because the list entry goes at the end of this method. The slot keeps its id, so the
    // handle resolves until the next spawn.
    const ActiveParticle handle = activeParticles.Values[static_cast<std::size_t>(position)];
    if (ParticleCache* cache = handle.fromCache) {
        ParticleCache::CachedParticle& slot = handle.particle();
        slot.Disable();
        --cache->currentActiveCount;
        if (engine::GameObject* instance = slot.instance.Get()) instance->transform()->SetParent(Container(), false);
        cache->availableParticles.Add(handle.indexInCache);
    }
    activeParticles.RemoveAt(position);
}

void ParticlesPool::Update() {
    const float now = Time::time();
    // Backwards, so the handle moved into a returned one's place is still seen.
    for (int i = activeParticles.Length - 1; i >= 0; --i) {
        const ParticleCache::CachedParticle& slot = activeParticles.Values[static_cast<std::size_t>(i)].particle();
        // Spawned at 10 s with a 2 s life, the slot returns on the first update at or after 12 s.
        // A kill time no later than the spawn time is not acted on here.
        if (now >= slot.killAtTime && slot.killAtTime > slot.spawnedAtTime) ReturnAt(i);
    }
}

void ParticlesPool::OnNoteColorChanged(NoteColorType type) {
    // Default instances keep their template's colours, here as in EnsureEnoughParticlesAvailable.
    if (type == NoteColorType::Default) return;
    const ParticleColorReplacements* replacements = ReplacementsFor(type);
    if (!replacements) return;
    for (const auto& cache : particleCaches) {
        if (cache->forColor != type) continue;
        for (auto& entry : cache->particles)
            for (const auto& system : entry.systems) ReplaceParticleColours(system.Get(), replacements);
    }
}

void ParticlesPool::ReplaceParticleColours(engine::ParticleSystem* system, const ParticleColorReplacements* replacements) {
    if (!system || !replacements) return;
    system->colorOverLifetime.color = replacements->GradientForName(system->gameObject()->name());
}

} // namespace vurn
