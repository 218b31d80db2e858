/*
 * Switches between the robot and car models by activating one and hiding the other. Init and
 * ResetToRobotForm clear the transformation flag before showing a form; DeInit only clears the
 * flag.
 */
#include "vehicles/transformer.h"

namespace vc {

void Transformer::Init(TransformerForm form) {
    transformating = false;
    ShowForm(form);
}

void Transformer::DeInit() {
    transformating = false;
}

void Transformer::ResetToRobotForm() {
    transformating = false;
    ShowForm(TransformerForm::Robot);
}

void Transformer::ShowForm(TransformerForm form) {
    currentForm = form;
    if (GameObject* robot = robotModel.get()) robot->SetActive(form == TransformerForm::Robot);
    if (GameObject* car = transformationModel.get()) car->SetActive(form == TransformerForm::Car);
}

}  // namespace vc
