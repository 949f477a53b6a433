#pragma once
// Inside the UI: the registry of canvases, their batches' submitters, the per-frame layout, and
// the walk over a batch's tree that drawing and hit-testing share.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/ray.h"
#include "engine/ui/event_data.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class RenderList;
class RectTransform;

class CanvasSystem {
 public:
  // Installs the frame hook (layout before drawing) on the running application; idempotent.
  static void EnsureInstalled();
  static void Add(Canvas* c);
  // A canvas changed its sorting, or came or went: the sorted batches are made again.
  static void Changed();
  // Counts the changes of which canvas stands above which: objects moved in the hierarchy,
  // canvases made, gone, enabled or disabled. Answers kept from that (each object's nearest
  // canvas, the canvases' batches) hold while it stands.
  static uint64_t PlacementVersion();
  static void Remove(Canvas* c);
  // The order canvases were added in: a later one answers more; 0 for one not added.
  static uint64_t AddedOrder(const Canvas* c);
  // Keeps each canvas's submitter in line with its sorting (when the scene's shape or a sorting
  // changed), then lays out every root canvas.
  static void UpdateAll();
  // Lays out what changed: a layout group or fitter runs when anything it reads or places
  // differs from how its last layout left it (or that layout moved something, so the next one
  // may move it on), with the groups above it up the chain of groups and every one below those.
  static void LayoutAll();
  // On: a change under a root canvas lays out all of that root's groups and fitters, as a
  // check that laying out only the changed ones gives the same.
  static void SetWholeRootLayout(bool on);
  // A run that draws no picture (Application::drawsFrames() false) neither refreshes nor lays
  // out its canvases in its frames: only a raycast or a forced update lays out. On: its frames do
  // both as a drawn run's do (a check of the layout itself).
  static void SetLayoutUndrawn(bool on);
  // Lays out the subtree now, every controller in it.
  static void LayoutSubtree(RectTransform* root);
  // Enabled layout controllers (groups and fitters) register their object while they are enabled
  // and active; LayoutAll works on those.
  static void AddLayoutController(GameObject* go);
  static void RemoveLayoutController(GameObject* go);

  // Enabled batch canvases (roots and nested canvases overriding sorting), in drawing order.
  static const std::vector<Canvas*>& Batches();
  // Adds what the batch draws. Each batch keeps the commands it drew and what they were drawn
  // from (every object, rectangle, transform, group and graphic field of its tree that the walk
  // reads, the objects found once for each shape of the scene); while all of that stands, the
  // kept commands are added again without walking to draw. While the draw-change stamps say that
  // no object of the batch or above it changed (GameObject::NoteDrawnChange), and the screen and
  // the root's view are as they were, none of that is read again either.
  static void DrawBatch(Canvas* batch, RenderList& list);
  // Batches drawn by walking their tree so far (kept ones added again do not count).
  static uint64_t batchesDrawn();
  // Commands added by those walks (what the kept batches add again does not count).
  static uint64_t commandsDrawn();
  // Batch trees walked so far to find which objects and components a batch's record reads (once
  // for each shape of the scene; a frame that changed no shape reads the kept list alone).
  static uint64_t batchTreesWalked();
  // Batch records written so far (to compare a batch with its kept commands, or after drawing
  // it; the compare reads the values up to the first one changed, writing nothing; a batch its
  // stamps reuse reads none). A batch found changed in 8 frames
  // in a row is drawn without one for the next 30 frames, then noted and compared again.
  static uint64_t batchRecordsWritten();
  // Drops every kept batch: the next frame draws each one by walking it.
  static void ForgetKeptBatches();
  // A kept batch is added again without reading what it was drawn from while the draw-change
  // stamps (GameObject::NoteDrawnChange) say that none of it changed. On: such a batch is also
  // compared with its record, and one found changed is drawn again and counted (the first of a
  // count logged with the batch's name): something it draws from was written without marking its
  // object. The tests run with it on and fail a test in which it counted one.
  static void SetCheckKeptBatches(bool on);
  // The batches the check found changed since the last call (the count starts again).
  static uint64_t TakeKeptBatchMismatches();
  // Appends the graphics of the batch under the screen point, in no particular order.
  static void RaycastBatch(Canvas* batch, const Vector2& screenPoint, std::vector<RaycastResult>& out);

  // The ray that a screen point (bottom-left pixels) casts into the canvas's world.
  static Ray ScreenRay(const Canvas* root, const Vector2& screenPoint);
  // A world point of the canvas as a screen point (bottom-left pixels).
  static Vector2 ToScreen(const Canvas* root, const Vector3& world);
  // The same with the canvas's camera already found (null for an overlay).
  static Vector2 ToScreen(const Camera* cam, const Vector3& world);

  // Submitters by render order, shared by the canvases of that order.
  static void Acquire(int order);
  static void Release(int order);
  // What the submitter of that order draws: the batches registered at it, in hierarchy order. A
  // batch whose canvas carries an active effect opens the effect's layer; the batches after it
  // that stand below its canvas draw inside that layer too (a part drawn apart because it changes
  // every frame keeps the effect), and the first batch that does not closes it.
  static void SubmitOrder(int order, RenderList& list);
};

// Orders objects by their place in the hierarchy (parents first, then siblings in order).
bool HierarchyBefore(const GameObject* a, const GameObject* b);

}  // namespace engine
