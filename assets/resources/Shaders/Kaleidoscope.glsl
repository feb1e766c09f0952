// A mesh clipped to one side of a world plane: "_ClipPlane" (normal xyz,
// distance w) keeps the side "_ClipPlaneSide" (1 or -1) names, and
// "_ClipPlane2" (a zero normal clips nothing) keeps the side its normal faces.
// Lit by the sun, tinted by "_Color".
uniform vec4 _ClipPlane;
uniform float _ClipPlaneSide;
uniform vec4 _ClipPlane2;
uniform vec4 _Color;

#pass Default
#ifdef VERTEX
out vec3 v_world;
out vec3 v_normal;
void main() {
    vec4 world = vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
    v_world = world.xyz;
    v_normal = mat3(vurn_ObjectToWorld()) * vurn_Normal;
    gl_Position = vurn_MatrixVP * world;
}
#endif
#ifdef FRAGMENT
in vec3 v_world;
in vec3 v_normal;
void main() {
    if (_ClipPlaneSide * (dot(_ClipPlane.xyz, v_world) - _ClipPlane.w) < 0.0) discard;
    if (dot(_ClipPlane2.xyz, _ClipPlane2.xyz) > 0.0 && dot(_ClipPlane2.xyz, v_world) - _ClipPlane2.w < 0.0) discard;
    float light = 0.35 + 0.65 * max(dot(normalize(v_normal), -vurn_LightDirection.xyz), 0.0);
    vurn_FragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
