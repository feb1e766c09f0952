// A note mesh bent around the wheel: the mesh's x is degrees about the wheel added to
// "_NoteAngleOffset" (per instance from a 128-entry array when drawn instanced), y the height
// off the unit circle and z the depth, tilted by "_RotationTransform" and moved by "_Offset"
// so that the circle's top lies on the note's point of the track path. Vertex colours, unlit.
#pragma multi_compile_instancing
uniform mat4 _RotationTransform;
uniform vec4 _Offset;
#ifdef INSTANCING_ON
uniform samplerBuffer _NoteAngleOffset_Instanced;
#define NOTE_ANGLE texelFetch(_NoteAngleOffset_Instanced, vurn_InstanceID).r
#else
uniform float _NoteAngleOffset;
#define NOTE_ANGLE _NoteAngleOffset
#endif

#pass Default
#ifdef VERTEX
out vec4 v_color;
vec3 OnCircle(float degrees) {
    float a = radians(degrees);
    return (_RotationTransform * vec4(sin(a), cos(a), 0.0, 0.0)).xyz;
}
void main() {
    VURN_SETUP_INSTANCE();
    float a = NOTE_ANGLE + vurn_Vertex.x;
    vec3 p = OnCircle(a);
    vec3 d = OnCircle(a + 0.5) - OnCircle(a - 0.5);
    vec3 n = normalize(cross(vec3(0.0, 0.0, 1.0), vec3(d.xy, 0.0)));
    vec3 local = _Offset.xyz + p + vurn_Vertex.y * n + vec3(0.0, 0.0, vurn_Vertex.z);
    v_color = vurn_Color;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(local, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_color;
void main() { vurn_FragColor = v_color; }
#endif
