#pragma once
// Transformer: the car-robot of a transforming character, which is either the robot or the car
// (`transformationModel`). So far it starts in a form and turns back into the robot at once; the
// transformation itself (a held "Action" playing the animations between the forms) comes later.
#include "engine/prelude.h"
#include "framework/enum_member.h"

namespace vc {

enum class TransformerForm : int { Robot = 0, Car = 1 };

inline constexpr auto kTransformerFormMembers = MakeEnumNames<TransformerForm>({
    {"Robot", TransformerForm::Robot},
    {"Car", TransformerForm::Car},
});

class Transformer : public GameBehaviour {
public:
    TransformerForm currentForm = TransformerForm::Robot;
    Ref<GameObject> robotModel, transformationModel;
    // A transformation animation is playing.
    bool transformating = false;

    // Starts in that form: its model shown, the other hidden.
    void Init(TransformerForm form);
    // Stops whatever transformation runs (also when the transforming player dies); the form stays.
    void DeInit();
    // The robot again at once, no animation.
    void ResetToRobotForm();

private:
    void ShowForm(TransformerForm form);
};

}  // namespace vc
