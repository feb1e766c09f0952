// A background layer's sky: "_Cube" tinted by "_CubeColor" blended towards
// "_CubeB" tinted by "_CubeColorB" by "_LerpToBAmount", along the view direction.
uniform samplerCube _Cube;
uniform samplerCube _CubeB;
uniform vec4 _CubeColor;
uniform vec4 _CubeColorB;
uniform float _LerpToBAmount;

#pass Default
#pragma ztest always
#pragma zwrite off
#ifdef VERTEX
out vec3 v_direction;
void main() {
    vec4 farPoint = inverse(vurn_MatrixVP) * vec4(vurn_Vertex.xy, 1.0, 1.0);
    vec3 eye = (inverse(vurn_MatrixV) * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    v_direction = farPoint.xyz / farPoint.w - eye;
    gl_Position = vec4(vurn_Vertex.xy, 1.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec3 v_direction;
void main() {
    vec3 d = normalize(v_direction);
    vec4 a = texture(_Cube, d) * _CubeColor;
    vec4 b = texture(_CubeB, d) * _CubeColorB;
    vurn_FragColor = mix(a, b, clamp(_LerpToBAmount, 0.0, 1.0));
}
#endif
