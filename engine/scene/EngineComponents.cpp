/*
 * Binds component classes to the names that templates use and that clones look up.
 * ComponentRegistry::Default calls this once while building the shared registry, and another
 * registry can be filled the same way. Each entry stores a factory that calls make_unique without
 * arguments, so a class listed here must be default-constructible. Node::Clone leaves out
 * components whose type has no entry in the shared registry.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace dova {

void RegisterEngineComponents(ComponentRegistry& r) {
    r.Register<RectTransform>("RectTransform");
    r.Register<Canvas>("Canvas");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<RectMask2D>("RectMask2D");
    // The name differs from the class here: data has to say "Image", and these entries give Create
    // nothing under "UIImage".
    r.Register<UIImage>("Image");
    r.Register<RawImage>("RawImage");
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<Toggle>("Toggle");
    r.Register<ToggleGroup>("ToggleGroup");
    r.Register<ScrollRect>("ScrollRect");
    r.Register<InputField>("InputField");
    r.Register<LayoutElement>("LayoutElement");
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Register<GridLayoutGroup>("GridLayoutGroup");
    r.Register<ContentSizeFitter>("ContentSizeFitter");
    r.Register<Camera>("Camera");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<SpriteRenderer>("SpriteRenderer");
    r.Register<BoxCollider>("BoxCollider");
    r.Register<SkeletonAnimation>("SkeletonAnimation");
    r.Register<SoundGroupSet>("SoundGroupSet");
    r.Register<ParticleSystem>("ParticleSystem");
    r.Register<Animator>("Animator");
    r.Register<Dropdown>("Dropdown");
    r.Register<TextMesh>("TextMesh");
    r.Register<UIGradient>("UIGradient");
}

}  // namespace dova
