/*
 * Hands script methods the tour's own Step and Picture, so that a script can run frames and save
 * pictures while it plays.
 */
#include "engine/scene/SceneObject.h"
#include "sample/tour/Chapters.h"

namespace Sample
{

using namespace Engine;

using Look = Action<const std::string&>;

void Battle(Tour& tour)
{
    const Handle<SceneObject> interface = SceneObject::Find("UIRoot");
    interface->SetActive(false);
    Tour::Call("Sample.Battle", "Play", Action<float>(&tour, &Tour::Step), Look(&tour, &Tour::Picture));
    interface->SetActive(true);
}

void Pages(Tour& tour)
{
    // The walk is a task, so Await steps frames until it ends.
    tour.Await(Tour::Call<Task<>>("Sample.Pages", "Walk", Look(&tour, &Tour::Picture)));
}

} // namespace Sample
