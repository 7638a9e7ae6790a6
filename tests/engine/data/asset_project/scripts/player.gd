extends CharacterBody3D

signal jumped

@export var speed: float = 5.0
@export var jump_sound: AudioStream
@export_range(0, 10) var lives := 3
@export_group("Camera")
@export
var look_target: NodePath = NodePath("../Crate")

var _vertical := 0.0


func _physics_process(delta: float) -> void:
	_vertical -= 9.8 * delta
	velocity = Vector3(Input.get_axis("left", "right") * speed, _vertical, 0)
	move_and_slide()
