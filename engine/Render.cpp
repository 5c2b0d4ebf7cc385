#include "engine/Render.h"

#include "engine/Scene.h"

namespace eng {

void MeshRenderer::OnEnable() { scene().drawables().meshes.Add(*this); }
void MeshRenderer::OnDisable() { scene().drawables().meshes.Remove(*this); }

void Outline::OnEnable() { scene().drawables().outlines.Add(*this); }
void Outline::OnDisable() { scene().drawables().outlines.Remove(*this); }

void WorldLabel::OnEnable() { scene().drawables().labels.Add(*this); }
void WorldLabel::OnDisable() { scene().drawables().labels.Remove(*this); }

}  // namespace eng
